# The designer canvas, its drawing and the contour operations, without a
# window; then the designer window itself on a private X server.
vad_add_test(cadui_core_test LIBS vad_designer SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cadui_contours_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cadui_canvas_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cadui_draw_test.cpp)
vad_add_test(cadui_window_test LIBS vad_ui vad_test_display SOURCES
  ${CMAKE_SOURCE_DIR}/tests/ui/ui_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cadui_window_test.cpp)
target_include_directories(cadui_window_test PRIVATE ${CMAKE_SOURCE_DIR}/tests/ui)
