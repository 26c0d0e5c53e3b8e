add_executable(dxfreader_bench ${CMAKE_CURRENT_LIST_DIR}/dxfreader_bench.cpp
  ${CMAKE_SOURCE_DIR}/tests/io/dxf_drawings.cpp)
target_include_directories(dxfreader_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/io ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(dxfreader_bench PRIVATE vad_io)
