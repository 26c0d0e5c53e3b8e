# Nesting outlines contain their parts: placed parts keep their distance;
# clipping failures are reported with their part.
vad_add_test(nest_contain_tests LIBS vad_nesting SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/nest_contain_test.cpp ${CMAKE_CURRENT_LIST_DIR}/nest_failure_test.cpp)
target_include_directories(nest_contain_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
