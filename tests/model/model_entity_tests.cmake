vad_add_test(model_entity_tests LIBS vad_model SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/entity_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parallel_entity_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polyline_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polyline_offset_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polyline_corners_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/offset_peer_test.cpp)
