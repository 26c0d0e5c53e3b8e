# Drawn elements that are nothing to cut or repeat an edge: through the
# conversion and the written program.
vad_add_test(convert_nothing_tests LIBS vad_cambase vad_iobase SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/convert_nothing_to_cut_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxfreader_testutil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../cam/gcode_check.cpp)
target_include_directories(convert_nothing_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
