# Generated contours written as DXF and SVG, placed far from the origin and
# read into both units: the same cut as the contour drawn.
vad_add_test(kerf_format_tests LIBS vad_iobase vad_model ${POLYCLIPPING_LIB} SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/kerf_format_invariance_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxfreader_testutil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../model/kerf_generated.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../model/kerf_fixtures.cpp)
target_include_directories(kerf_format_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../model)
