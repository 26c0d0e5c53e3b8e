vad_add_test(tsp_tests LIBS vad_geometry SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tsp_solver_test.cpp)
