add_executable(gcode_bench ${CMAKE_CURRENT_SOURCE_DIR}/gcode_bench.cpp ${CMAKE_SOURCE_DIR}/tests/cam/gcode_jobs.cpp)
target_include_directories(gcode_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/cam ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(gcode_bench PRIVATE vad_cam)
