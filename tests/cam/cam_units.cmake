# Cutting values in the job's unit: parameter files with their unit, both
# shipped machines with inch and millimetre jobs.
vad_add_test(cam_units_tests LIBS vad_cam SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cam_units_test.cpp ${CMAKE_CURRENT_LIST_DIR}/gcode_check.cpp)
