# The part designer's logic, tested without a window.
file(GLOB VAD_cadlogic_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/cadlogic_*_test.cpp)
vad_add_test(cadlogic_test LIBS vad_designer SOURCES ${VAD_cadlogic_TEST_SOURCES})
