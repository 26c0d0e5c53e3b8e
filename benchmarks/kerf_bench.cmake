add_executable(kerf_bench ${CMAKE_CURRENT_SOURCE_DIR}/kerf_bench.cpp)
target_link_libraries(kerf_bench PRIVATE vad_model)
target_include_directories(kerf_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/model)
