# Order check, order dialogs, kerf dialog and automatic lead positions.
vad_add_test(order_cam_tests LIBS vad_cam vad_test_display SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/order_cutorder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/order_dialogs_test.cpp)
