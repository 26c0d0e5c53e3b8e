# Parts of lines cut along, nested among plates and cut from the sheet.
vad_add_test(nest_lines_tests LIBS vad_nesting vad_cambase SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/nest_lines_test.cpp ${CMAKE_SOURCE_DIR}/tests/cam/gcode_check.cpp)
target_include_directories(nest_lines_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/cam ${CMAKE_SOURCE_DIR}/tests/support)
