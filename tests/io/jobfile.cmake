vad_add_test(job_io_tests LIBS vad_io SOURCES job_jobfile_test.cpp)
