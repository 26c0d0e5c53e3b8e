#!/usr/bin/env bash
# The toolkit-free libraries stay free of the toolkit: core's base,
# geometry, the job model, nesting, and the formats and rules of io and cam.
# - No source of geometry/, model/ or nesting/ includes an FLTK (FL/...) or
#   X11 header.
# - With a build folder: no object of a toolkit-free library read such a
#   header, directly or through other headers (the compiler's dependency
#   file of each object, listed by the build in toolkit-free.txt), and no
#   test program of geometry, model or nesting, nor any test program built
#   on the toolkit-free libraries alone, needs the FLTK or X11 libraries.
# Usage: check-toolkit-free.sh SOURCE_FOLDER [BUILD_FOLDER]
set -euo pipefail
src="$1"
build="${2:-}"
folders=(geometry model nesting)
toolkit_header='/(FL|X11)/[^/[:space:]]+$'
status=0
for f in "${folders[@]}"; do
  [ -d "$src/$f" ] || continue
  if found="$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](FL|X11)/' "$src/$f")"; then
    echo "toolkit header included in $f/:" >&2
    echo "$found" >&2
    status=1
  fi
done
links_toolkit() {
  local needs
  if needs="$(readelf -d "$1" 2>/dev/null | grep -oE '\[lib(fltk|X11)[^]]*\]')"; then
    echo "${1#"$build"/} links the toolkit: $(echo $needs)" >&2
    return 1
  fi
}
objects=0
programs=0
if [ -n "$build" ]; then
  for f in "${folders[@]}"; do
    [ -d "$build/tests/$f" ] || continue
    while IFS= read -r -d '' prog; do
      links_toolkit "$prog" || status=1
      programs=$((programs + 1))
    done < <(find "$build/tests/$f" -maxdepth 1 -type f -perm -u+x -print0)
  done
  list="$build/toolkit-free.txt"
  if [ ! -f "$list" ]; then
    echo "$list is missing: configure the build with the tests" >&2
    exit 1
  fi
  while read -r kind target path; do
    case "$kind" in
      object)
        objects=$((objects + 1))
        if [ ! -f "$path.d" ]; then
          echo "${path#"$build"/} of $target has not been built" >&2
          status=1
          continue
        fi
        # The dependency file: the object, then its source, then every
        # header the compiler read.
        read_files="$(tr ' \\' '\n\n' < "$path.d" | sed -e '/^$/d' -e '/:$/d')"
        if headers="$(grep -E "$toolkit_header" <<< "$read_files")"; then
          # The compiler ran in the object's build folder.
          from="$(cd "${path%%/CMakeFiles/*}" && realpath -m -- "$(head -n1 <<< "$read_files")")"
          echo "${from#"$(realpath "$src")"/} is built into $target, which must stay free of the toolkit," \
            "but reads: $(echo $headers)" >&2
          echo "  (a window source of io/ or cam/ is named in the window list of its folder's CMakeLists.txt)" >&2
          status=1
        fi
        ;;
      program)
        programs=$((programs + 1))
        links_toolkit "$path" || status=1
        ;;
    esac
  done < "$list"
fi
[ "$status" -eq 0 ] && echo "the toolkit-free libraries ($objects objects) and $programs test programs include and link no toolkit"
exit "$status"
