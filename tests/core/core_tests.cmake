vad_add_test(core_tests LIBS vad_core SOURCES
  numtext_test.cpp strutil_test.cpp textfile_test.cpp settings_test.cpp lang_test.cpp platform_test.cpp
  numrange_test.cpp)
vad_add_test(startup_tests LIBS vad_core X11 SOURCES startup_test.cpp)
add_dependencies(startup_tests vadadedav)
