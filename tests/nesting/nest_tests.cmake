vad_add_test(nest_tests LIBS vad_nesting SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/nest_model_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nest_place_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nest_run_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nest_reuse_test.cpp)

vad_add_test(nest_gap_cut_tests LIBS vad_nesting vad_cambase SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/nest_gap_cut_test.cpp)
