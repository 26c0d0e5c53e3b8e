# SVG geometry reader, SVG importer and bitmap tracing.
vad_add_test(svgparse_tests LIBS vad_iobase SOURCES svgparse_test.cpp svg_bitmap.cpp)
vad_add_test(svgreader_tests LIBS vad_iobase SOURCES svgreader_test.cpp svg_bitmap.cpp)
vad_add_test(svgdialog_tests LIBS vad_io vad_test_display SOURCES svgdialog_test.cpp svg_bitmap.cpp)
