# The README's run command started as a user starts it.  scripts/test.sh runs
# it after the tests' build; it is no ctest test, since its first start makes
# the program's Release build in build/.
add_executable(run_command_check run_command_check.cpp)
target_link_libraries(run_command_check PRIVATE vad_test_main vad_test_x vad_iobase)
