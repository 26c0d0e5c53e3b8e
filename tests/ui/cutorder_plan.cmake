# Cut order, leads, lead check and kerf inputs of the main window.
vad_add_test(order_ui_tests LIBS vad_ui vad_test_display SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ui_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/order_cutplanning_test.cpp)
