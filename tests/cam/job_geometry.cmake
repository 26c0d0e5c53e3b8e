vad_add_test(job_geometry_tests LIBS vad_cambase vad_iobase SOURCES
  job_geometry_test.cpp gcode_check.cpp ../io/dxfreader_testutil.cpp)
