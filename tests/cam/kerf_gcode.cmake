# The kerf path through the written G-code over generated loops of lines
# and arcs, measured against the drawn geometry and an independent offset.
vad_add_test(cam_kerf_gcode_tests LIBS vad_cambase vad_iobase ${POLYCLIPPING_LIB} SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/kerf_gcode_property_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawn_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_jobs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/written_cut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gcode_check.cpp)
