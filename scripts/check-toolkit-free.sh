#!/usr/bin/env bash
# Geometry, the job model and nesting stay free of the toolkit: none of their
# sources includes an FLTK (FL/...) or X11 header, and none of the test
# programs built from their tests needs the FLTK or X11 libraries.
# Usage: check-toolkit-free.sh SOURCE_FOLDER [BUILD_FOLDER]
set -euo pipefail
src="$1"
build="${2:-}"
folders=(geometry model nesting)
status=0
for f in "${folders[@]}"; do
  [ -d "$src/$f" ] || continue
  if found="$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](FL|X11)/' "$src/$f")"; then
    echo "toolkit header included in $f/:" >&2
    echo "$found" >&2
    status=1
  fi
done
if [ -n "$build" ]; then
  for f in "${folders[@]}"; do
    [ -d "$build/tests/$f" ] || continue
    while IFS= read -r -d '' prog; do
      if needs="$(readelf -d "$prog" 2>/dev/null | grep -oE '\[lib(fltk|X11)[^]]*\]')"; then
        echo "${prog#"$build"/} links the toolkit: $(echo $needs)" >&2
        status=1
      fi
    done < <(find "$build/tests/$f" -maxdepth 1 -type f -perm -u+x -print0)
  done
fi
[ "$status" -eq 0 ] && echo "geometry, model and nesting include and link no toolkit"
exit "$status"
