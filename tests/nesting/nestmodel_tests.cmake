vad_add_test(nestmodel_tests LIBS vad_nesting vad_designer SOURCES ${CMAKE_CURRENT_LIST_DIR}/nestmodel_test.cpp)
