# Job commands, open dialog, clean-up tools and G-code view.
vad_add_test(cmds_tests LIBS vad_ui SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ui_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmds_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmds_cleanup_test.cpp)
target_sources(cmds_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/cmds_jobcmds_test.cpp)
target_sources(cmds_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/cmds_opendialog_test.cpp)
target_sources(cmds_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/cmds_gcodeview_test.cpp)
target_sources(cmds_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/cmds_mainwindow_test.cpp)
target_sources(cmds_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/job_leave_test.cpp)
