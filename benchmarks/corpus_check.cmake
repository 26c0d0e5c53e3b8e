# The real-drawing check (too long for the test run: about three minutes
# with the sanitizers): corpus_convert converts drawings shipped by Debian
# packages, corpus_check.py measures them with independent readers.
#   python3 benchmarks/corpus_check.py --converter <build>/benchmarks/corpus_convert
add_executable(corpus_convert ${CMAKE_CURRENT_LIST_DIR}/corpus_convert.cpp)
target_link_libraries(corpus_convert PRIVATE vad_io)
