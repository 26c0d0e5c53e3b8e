# The unit a DXF drawing declares, and the unit check's proposal from it.
vad_add_test(dxfunits_tests LIBS vad_iobase SOURCES dxfunits_test.cpp)
