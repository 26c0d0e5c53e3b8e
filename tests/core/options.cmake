# The options dialog: its files and the dialog driven through its callbacks
# (the window cases run when an X display is there, as under xvfb-run).
vad_add_test(dialogs_options_tests LIBS vad_coreui vad_test_display SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dialogs_options_test.cpp)
