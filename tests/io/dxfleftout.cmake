# The open contours that end where the DXF reader left an entity out.
vad_add_test(dxfleftout_tests LIBS vad_iobase SOURCES ${CMAKE_CURRENT_LIST_DIR}/dxfleftout_test.cpp)
