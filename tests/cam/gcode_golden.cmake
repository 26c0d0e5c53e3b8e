# Golden programs of seeded jobs, written before the generator was made faster.
vad_add_test(cam_gcode_golden_tests LIBS vad_cambase SOURCES ${CMAKE_CURRENT_LIST_DIR}/gcode_golden_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gcode_jobs.cpp ${CMAKE_CURRENT_LIST_DIR}/written_cut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gcode_check.cpp)
