# Tests of the geometry core: points and angles, intersections, flattening,
# reversal, area and containment, corner trimming.
file(GLOB GEO_CORE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/geo_*_test.cpp)
vad_add_test(geo_core_tests LIBS vad_geometry SOURCES ${GEO_CORE_TEST_SOURCES})
