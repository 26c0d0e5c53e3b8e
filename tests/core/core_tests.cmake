vad_add_test(core_tests LIBS vad_coreui SOURCES
  numtext_test.cpp strutil_test.cpp textfile_test.cpp settings_test.cpp lang_test.cpp platform_test.cpp
  numrange_test.cpp work_pool_test.cpp userfolder_test.cpp filesave_test.cpp)
