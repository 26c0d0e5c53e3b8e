# Where a written program pierces, read back from its text: in the scrap,
# clear of the cut, or named.
vad_add_test(cam_pierce_tests LIBS vad_cambase vad_iobase SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pierce_clear_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_jobs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/written_cut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gcode_check.cpp)
