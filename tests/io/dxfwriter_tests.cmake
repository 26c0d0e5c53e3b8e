# DXF export, read back by an independent DXF reader (python3-ezdxf).
vad_add_test(dxfwriter_tests LIBS vad_iobase SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dxfwriter_test.cpp)
