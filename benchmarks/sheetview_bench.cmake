add_executable(sheetview_bench ${CMAKE_CURRENT_LIST_DIR}/sheetview_bench.cpp)
target_link_libraries(sheetview_bench PRIVATE vad_app)
