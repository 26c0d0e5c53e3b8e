add_executable(dxfreader_bench ${CMAKE_CURRENT_LIST_DIR}/dxfreader_bench.cpp)
target_link_libraries(dxfreader_bench PRIVATE vad_io)
