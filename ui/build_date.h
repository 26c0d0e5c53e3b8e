// The day the program was built, as the About window states it: "DD.MM.YYYY"
// (UTC).  Written afresh by every build (build_date.cmake), not taken from
// the compiler's date macro, which a compiler cache may replay from an
// older build.
#pragma once

extern const char* const vad_build_date;
