# Editing the selection and the sheet view's mouse and keys.
vad_add_test(edit_tests LIBS vad_ui SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ui_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmds_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_ops_test.cpp)
target_sources(edit_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/edit_window_test.cpp)
