# Nesting outlines contain their parts: placed parts keep their distance.
vad_add_test(nest_contain_tests LIBS vad_nesting SOURCES ${CMAKE_CURRENT_LIST_DIR}/nest_contain_test.cpp)
