# A unit switch in the options with a job open: the question, both answers
# cut at the size chosen, Undo.
vad_add_test(unit_switch_tests LIBS vad_ui vad_test_display SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ui_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unit_switch_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../cam/zeb_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../cam/gcode_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../cam/written_cut.cpp)
target_include_directories(unit_switch_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../cam)
