vad_add_test(startup_tests LIBS vad_core vad_test_x SOURCES startup_test.cpp)
add_dependencies(startup_tests vadadedav)
