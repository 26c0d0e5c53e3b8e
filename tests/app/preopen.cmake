vad_add_test(job_preopen_tests LIBS vad_app SOURCES job_preopen_test.cpp)
