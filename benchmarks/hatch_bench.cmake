add_executable(hatch_bench ${CMAKE_CURRENT_LIST_DIR}/hatch_bench.cpp ${CMAKE_SOURCE_DIR}/tests/io/hatch_drawing.cpp)
target_include_directories(hatch_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/io ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(hatch_bench PRIVATE vad_io)
