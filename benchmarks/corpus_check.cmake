# The real-drawing check (too long for the test run): corpus_convert
# converts drawings shipped by Debian packages and cuts them,
# corpus_check.py measures them with independent readers, the cut against
# the drawn edge too (--fidelity).  The whole corpus, in millimetres and
# inches, with its report:
#   cmake --build <build> --target corpus_check
# or by hand:
#   /usr/bin/python3 benchmarks/corpus_check.py --converter <build>/benchmarks/corpus_convert --units mm,inch \
#     --fidelity --report corpus-report.txt
# and the SVG drawings at part sizes (icons ten and a hundred times as large):
#   ... --fidelity --svg-sample 1200 --svg-scale 10,100 /usr/share/icons /usr/share/doc
if(NOT TARGET corpus_convert)
  add_executable(corpus_convert ${CMAKE_CURRENT_LIST_DIR}/corpus_convert.cpp)
  target_link_libraries(corpus_convert PRIVATE vad_io vad_cambase)
endif()
# The independent readers are Debian's python3-ezdxf and python3-svgelements.
set(VAD_CORPUS_PYTHON /usr/bin/python3 CACHE FILEPATH "The python3 that imports ezdxf and svgelements")
add_custom_target(corpus_check
  COMMAND ${VAD_CORPUS_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/corpus_check.py --converter $<TARGET_FILE:corpus_convert>
    --units mm,inch --fidelity --jobs 4 --report ${CMAKE_BINARY_DIR}/corpus-report.txt
  DEPENDS corpus_convert USES_TERMINAL
  COMMENT "Converting and cutting the Debian drawings (report: ${CMAKE_BINARY_DIR}/corpus-report.txt)")
