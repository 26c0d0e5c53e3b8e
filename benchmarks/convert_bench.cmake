add_executable(convert_bench ${CMAKE_CURRENT_LIST_DIR}/convert_bench.cpp
  ${CMAKE_SOURCE_DIR}/tests/io/dxf_drawings.cpp)
target_include_directories(convert_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/io ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(convert_bench PRIVATE vad_io)
