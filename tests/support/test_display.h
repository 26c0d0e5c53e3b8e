// Window tests on the test run's shared X server (DISPLAY): the connection
// is opened here, for the toolkit, with retries.  Left to the toolkit, the
// first window opens it once and ends the process when the server does not
// answer at that moment, which on a busy machine it now and then does not.
#pragma once

// True when the toolkit holds a connection to the display named by DISPLAY
// (tried for up to a minute; a failure then is a test failure); false only
// when DISPLAY is not set, for runs without a server.
bool test_display();
