# The cut order of combined parts and of parts placed in holes, checked
# through the written G-code and intermediate code.
vad_add_test(cut_order_tests LIBS vad_nesting vad_cambase SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cut_order_gcode_test.cpp)
