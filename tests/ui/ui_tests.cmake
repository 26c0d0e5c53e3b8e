# Main window and sheet view.  The window tests start their own virtual X
# server of a fixed size (Xvfb) so the geometry does not depend on the
# screen of the test run.
vad_add_test(ui_tests LIBS vad_ui SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ui_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheetview_mapping_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheetview_paint_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainwindow_test.cpp)

# Every command within reach on a small and on a usual screen.
foreach(screen "1024;768" "1600;1000")
  list(GET screen 0 sw)
  list(GET screen 1 sh)
  vad_add_test(windows_fit_tests_${sw} LIBS vad_ui SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ui_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windows_fit_test.cpp)
  target_compile_definitions(windows_fit_tests_${sw} PRIVATE SCREEN_W=${sw} SCREEN_H=${sh})
endforeach()

# Every refusal of the windows, in words, with the warning icon.
vad_add_test(refusals_tests LIBS vad_ui SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ui_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/refusals_test.cpp)
