# A conversion watched and stopped through its progress callback.
vad_add_test(convert_stop_tests LIBS vad_iobase SOURCES ${CMAKE_CURRENT_LIST_DIR}/convert_stop_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hatch_drawing.cpp)
