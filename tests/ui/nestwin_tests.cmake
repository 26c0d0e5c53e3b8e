# The nesting window, the nesting button and the combine command.
vad_add_test(nestwin_ui_tests LIBS vad_ui vad_test_display SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ui_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nestwin_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nestwin_command_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nestwin_combine_gcode_test.cpp ${CMAKE_SOURCE_DIR}/tests/cam/gcode_check.cpp)
target_include_directories(nestwin_ui_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../nesting ${CMAKE_SOURCE_DIR}/tests/cam)
