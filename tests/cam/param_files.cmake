# Hand-written parameter files through both program windows, each program
# read by the interpreter.
vad_add_test(param_files_tests LIBS vad_cam vad_test_display SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/param_files_test.cpp ${CMAKE_CURRENT_LIST_DIR}/gcode_check.cpp)
