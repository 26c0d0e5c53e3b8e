vad_add_test(model_arc_ends_tests LIBS vad_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/arc_ends_test.cpp)
