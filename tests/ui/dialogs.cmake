# Job information, scale, sheet-size and about windows and the main
# window's options, sheet-size, about, information and scale commands.
vad_add_test(dialogs_ui_tests LIBS vad_ui vad_test_display SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ui_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs_ui_test.cpp)
