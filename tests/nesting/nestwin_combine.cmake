# Combining the whole job into one part; the combined part's program is
# checked as the G-code tests check theirs.
vad_add_test(nestwin_combine_tests LIBS vad_nesting vad_cam SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/nestwin_combine_test.cpp ${CMAKE_SOURCE_DIR}/tests/cam/gcode_check.cpp)
target_include_directories(nestwin_combine_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/cam)
