# Text to contours: glyph reader, stencil and frame clipping, the text
# window with its canvas and font chooser (the window tests need a display).
vad_add_test(text_glyph_tests LIBS vad_io SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/text_glyphs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_clip_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_testutil.cpp)
vad_add_test(text_window_tests LIBS vad_io vad_test_display SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/text_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_fidelity_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_testutil.cpp)
