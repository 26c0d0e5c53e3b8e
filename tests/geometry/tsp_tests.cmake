# Point-order solver and contour clean-up.
vad_add_test(tsp_tests LIBS vad_geometry SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tsp_solver_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contour_cleanup_test.cpp)
# Clipping results into text, polylines and parts.
vad_add_test(clip_bridge_tests LIBS vad_model SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/clip_bridge_test.cpp)
