vad_add_test(cam_tests LIBS vad_cambase vad_iobase SOURCES
  cam_rows_test.cpp cam_machines_test.cpp cam_params_test.cpp cam_gcode_test.cpp cam_sheet_test.cpp gcode_check.cpp
  cam_converted_test.cpp cam_fidelity_test.cpp program_basis_test.cpp zeb_fixtures.cpp dxf_jobs.cpp ../io/svg_bitmap.cpp ../io/dxfreader_testutil.cpp)
vad_add_test(cam_window_tests LIBS vad_cam vad_test_display SOURCES cam_window_test.cpp cam_gcodewin_test.cpp)
