vad_add_test(startup_tests LIBS vad_core X11 SOURCES startup_test.cpp)
add_dependencies(startup_tests vadadedav)
