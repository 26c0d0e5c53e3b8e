# Drawn contours as the cut takes them: SVG paths closed at their corner
# as DXF chains are, lines over an outline's edge, and arcs of a job whose
# radius their ends disagree with; through the conversion and the written
# program.
vad_add_test(closing_edge_tests LIBS vad_cambase vad_iobase SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/closing_edge_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/job_arc_radius_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxfreader_testutil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../cam/gcode_check.cpp)
target_include_directories(closing_edge_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
