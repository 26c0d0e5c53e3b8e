# The conversion dialog stopping a long conversion (needs a display).
vad_add_test(convertdialog_stop_tests LIBS vad_io vad_test_display SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/convertdialog_stop_test.cpp ${CMAKE_CURRENT_LIST_DIR}/hatch_drawing.cpp)
