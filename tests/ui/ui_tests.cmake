# Main window and sheet view.  The window tests start their own virtual X
# server of a fixed size (Xvfb) so the geometry does not depend on the
# screen of the test run.
vad_add_test(ui_tests LIBS vad_ui SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ui_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheetview_mapping_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheetview_paint_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainwindow_test.cpp)
