vad_add_test(job_io_tests LIBS vad_iobase SOURCES job_jobfile_test.cpp)
target_compile_definitions(job_io_tests PRIVATE JOB_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
