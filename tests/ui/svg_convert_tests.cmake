# The main window's conversion command with the conversion dialog.
vad_add_test(svg_convert_ui_tests LIBS vad_ui SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ui_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/convertcmd_test.cpp)
