# The main window's text command with the text window.
vad_add_test(text_fontcmd_ui_tests LIBS vad_ui SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ui_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_fontcmd_test.cpp)
