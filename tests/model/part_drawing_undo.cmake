vad_add_test(job_model_tests LIBS vad_model SOURCES
  job_fixtures.cpp job_part_test.cpp job_drawing_test.cpp job_undo_test.cpp cut_containment_test.cpp)
