# The message windows on a small private screen.
vad_add_test(notice_tests LIBS vad_ui vad_test_display SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../ui/ui_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notice_test.cpp)
target_include_directories(notice_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../ui)

# Every notice shown whole, on a small and on a usual screen.
foreach(screen "1024;768" "1600;1000")
  list(GET screen 0 sw)
  list(GET screen 1 sh)
  vad_add_test(notice_fit_tests_${sw} LIBS vad_ui vad_test_display SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../ui/ui_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/notice_fit_test.cpp)
  target_include_directories(notice_fit_tests_${sw} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../ui)
  target_compile_definitions(notice_fit_tests_${sw} PRIVATE SCREEN_W=${sw} SCREEN_H=${sh})
endforeach()
