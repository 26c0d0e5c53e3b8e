vad_add_test(model_kerf_tests LIBS vad_model ${POLYCLIPPING_LIB} SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/kerf_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kerf_exact.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kerf_generated.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kerf_property_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kerf_sound_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kerf_cases_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kerf_distance_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kerf_degenerate_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/box_pairs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kerf_spokes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kerf_tangent_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kerf_mitre_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kerf_dense_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kerf_place_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kerf_invariance_test.cpp

  ${CMAKE_CURRENT_LIST_DIR}/self_contact_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/part_nearness_test.cpp)
