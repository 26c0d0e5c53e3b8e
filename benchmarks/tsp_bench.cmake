add_executable(tsp_bench ${CMAKE_CURRENT_LIST_DIR}/tsp_bench.cpp)
target_link_libraries(tsp_bench PRIVATE vad_geometry)
