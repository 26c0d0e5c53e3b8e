vad_add_test(job_preopen_tests LIBS vad_ui SOURCES job_preopen_test.cpp ${CMAKE_SOURCE_DIR}/core/preopen.cpp)
