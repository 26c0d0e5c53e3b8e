# The window texts: labels that fit their widgets and read on their colours.
vad_add_test(window_texts_tests LIBS vad_ui SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ui_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_texts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawn_contrast_test.cpp)
