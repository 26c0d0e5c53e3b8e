# One kerf offset and lead distance in force, shown alike in the main window
# and both program windows; the unit question before a program is saved.
vad_add_test(kerf_in_force_tests LIBS vad_ui vad_test_display SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/kerf_in_force_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zeb_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gcode_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../ui/ui_support.cpp)
target_include_directories(kerf_in_force_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../ui)
target_sources(kerf_in_force_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/program_save_test.cpp)
