# The neighbour notice against a measure of material of the test's own, on
# a small job and on a sample of real line drawings.
vad_add_test(cam_neighbour_tests LIBS vad_io vad_cambase ${POLYCLIPPING_LIB} SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cam_neighbour_test.cpp ${CMAKE_CURRENT_LIST_DIR}/gcode_check.cpp)
target_include_directories(cam_neighbour_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
