add_executable(nest_bench ${CMAKE_CURRENT_LIST_DIR}/nest_bench.cpp)
target_include_directories(nest_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/nesting)
target_link_libraries(nest_bench PRIVATE vad_nesting)
