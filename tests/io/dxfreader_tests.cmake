# Tests of the DXF reader: the passes, the chaining, whole conversions of
# fixture files and of files written by an independent DXF writer.
vad_add_test(dxfreader_tests LIBS vad_iobase SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dxfreader_passes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxfreader_chain_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxfreader_bridged_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxfreader_job_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxfreader_golden_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxfreader_pieces_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gap_chain_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_drawings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxfreader_testutil.cpp)
target_compile_definitions(dxfreader_tests PRIVATE
  DXF_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures"
  DXF_EZDXF_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/dxfreader_ezdxf.py")
