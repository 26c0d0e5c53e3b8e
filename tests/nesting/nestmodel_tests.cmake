# The designer's snap-point records are checked here too; they come as the
# one source file, so this test stays free of the toolkit.
vad_add_test(nestmodel_tests LIBS vad_nesting SOURCES ${CMAKE_CURRENT_LIST_DIR}/nestmodel_test.cpp
  ${CMAKE_SOURCE_DIR}/designer/pointdata.cpp)
target_include_directories(nestmodel_tests PRIVATE ${CMAKE_SOURCE_DIR}/designer)
