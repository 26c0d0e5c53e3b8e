add_executable(gcode_bench ${CMAKE_CURRENT_SOURCE_DIR}/gcode_bench.cpp)
target_link_libraries(gcode_bench PRIVATE vad_cam)
