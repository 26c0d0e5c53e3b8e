# The message windows on a small private screen.
vad_add_test(notice_tests LIBS vad_ui vad_test_display SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../ui/ui_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notice_test.cpp)
target_include_directories(notice_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../ui)
