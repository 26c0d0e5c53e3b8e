# Run by every build (cmake -P): writes OUT, the source of vad_build_date,
# with the day of the build, only when that day differs from the one the
# file holds, so that an unchanged day rebuilds nothing.
string(TIMESTAMP day "%d.%m.%Y" UTC)
set(text "#include \"build_date.h\"\nconst char* const vad_build_date = \"${day}\";\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
