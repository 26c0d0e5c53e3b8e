# The greedy tour's nearest search against a look at every point.
vad_add_test(greedy_tour_tests LIBS vad_geometry SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/greedy_tour_test.cpp)
