# Intermediate cutting code: records, conversion to G-code, preview; and
# its window under a private virtual X server, opened from the main window.
vad_add_test(zeb_tests LIBS vad_cambase SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/zeb_code_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zeb_convert_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zeb_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gcode_check.cpp)
# The preview draws in the colours of the window library.
vad_add_test(zeb_preview_tests LIBS vad_cam SOURCES ${CMAKE_CURRENT_LIST_DIR}/zeb_preview_test.cpp)
vad_add_test(zeb_window_tests LIBS vad_ui SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/zeb_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zeb_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gcode_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../ui/ui_support.cpp)
target_include_directories(zeb_window_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../ui)
