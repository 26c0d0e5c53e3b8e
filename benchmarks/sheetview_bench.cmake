add_executable(sheetview_bench ${CMAKE_CURRENT_LIST_DIR}/sheetview_bench.cpp ${CMAKE_SOURCE_DIR}/core/preopen.cpp)
target_link_libraries(sheetview_bench PRIVATE vad_ui)
