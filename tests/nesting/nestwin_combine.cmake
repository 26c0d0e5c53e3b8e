# Combining the whole job into one part.
vad_add_test(nestwin_combine_tests LIBS vad_nesting SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/nestwin_combine_test.cpp)
