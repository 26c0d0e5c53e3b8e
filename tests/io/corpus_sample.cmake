# The structural corpus check on a small sample of real drawings (the whole
# corpus is the benchmark target corpus_check): every drawn loop one contour
# with its true side, and no pierce or cut inside a part, in millimetres and
# inches.  Drawings with a fault not yet mended are listed in the script.
if(NOT TARGET corpus_convert)
  add_executable(corpus_convert ${CMAKE_SOURCE_DIR}/benchmarks/corpus_convert.cpp)
  target_link_libraries(corpus_convert PRIVATE vad_io vad_cambase)
endif()
add_test(NAME CorpusStructure.SampleOfRealDrawingsHasOnlyItsKnownFaults
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/corpus_sample_check.py
    --converter $<TARGET_FILE:corpus_convert> --check ${CMAKE_SOURCE_DIR}/benchmarks/corpus_check.py
    --fixtures ${CMAKE_CURRENT_LIST_DIR}/fixtures/corpus)
set_tests_properties(CorpusStructure.SampleOfRealDrawingsHasOnlyItsKnownFaults PROPERTIES TIMEOUT 300
  SKIP_RETURN_CODE 77)
# The fidelity corpus check on a small sample (synthetic parts of curves
# drawn as Beziers, circles, arcs and many short lines, and real drawings):
# the written cut of every sided contour within 0.02 mm of the kerf offset
# from the drawn edge on its true geometry, in millimetres and inches.
# Drawings with a fault not yet mended are listed in the script.
add_test(NAME CorpusFidelity.SampleCutFollowsTheDrawnEdgeBarItsKnownFaults
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/corpus_fidelity_sample_check.py
    --converter $<TARGET_FILE:corpus_convert> --check ${CMAKE_SOURCE_DIR}/benchmarks/corpus_check.py
    --fixtures ${CMAKE_CURRENT_LIST_DIR}/fixtures)
set_tests_properties(CorpusFidelity.SampleCutFollowsTheDrawnEdgeBarItsKnownFaults PROPERTIES TIMEOUT 300
  SKIP_RETURN_CODE 77)
