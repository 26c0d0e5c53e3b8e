#!/usr/bin/env bash
# Proves the package list after a build: every file the build and the tests
# used must come from a package in scripts/packages.txt, from the
# dependencies of those packages (recommended packages left out, as
# install-deps.sh installs them) or from an essential package.  It proves
# that the listed packages suffice, not that nothing else on the machine is
# there: a Python module that a test peer loads only when it happens to be
# installed (ezdxf takes matplotlib and PIL so) is refused to the imports,
# which must then still succeed.  Checked are
#  - the headers the compiler read (its dependency files, *.o.d),
#  - the CMake files configure read and the files their imported targets
#    must have (FLTK's CMake package checks for its fluid program),
#  - the compiler, make and the tools configure ran,
#  - the libraries linked (link lines) and loaded (ldd of every program built),
#  - the programs, Python modules and fonts the tests use.
# Each file is looked up with dpkg -S; a file of a package outside the list
# fails the check, naming file and package.  Needs no network.
# With --program, the build is the run command's (no tests): what it used
# must come from the [program] section alone, and what the tests use is not
# looked at.
# Usage: check-deps.sh [--program] [BUILD_FOLDER]   (default build-test)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
sections=(program tests)
if [ "${1:-}" = "--program" ]; then
  sections=(program)
  shift
fi
build="$(cd "${1:-$here/build-test}" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Programs the tests start, by name (see tests/): the window tests' X server,
# the bitmap tracer, the text renderer, the G-code interpreter, the Python
# that runs the independent DXF reader and writer, the shell tools, and the
# shell and CMake that the run command's check starts scripts/run.sh with.
test_programs=(Xvfb potrace hb-view rs274 /usr/bin/python3 sh bash cmake cp touch)
# Python modules the DXF and corpus tests import, and the fonts the text tests render.
python_modules=(ezdxf ezdxf.math svgelements numpy scipy.spatial)
test_files=(/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

# Files a build reads only when they are there: GTest's CMake package
# includes GMock's targets when libgmock-dev happens to be installed.
read_if_present=$'/cmake/GTest/GMockTargets[^/]*\t|/libgmock(_main)?\\.a\t'

mapfile -t packages < <(bash "$here/scripts/package-list.sh" "${sections[@]}")

# Allowed packages: the list and everything its installed dependencies
# (pre-depends and depends, any alternative, virtual packages through their
# providers) reach, plus the essential packages.
dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Essential}\t${Provides}\t${Pre-Depends}, ${Depends}\n' |
  awk -F'\t' -v roots="${packages[*]}" '
    function names(s, out,   n, parts, i, w) {
      gsub(/\([^)]*\)/, "", s); gsub(/\|/, ",", s)
      n = split(s, parts, ","); for (i = 1; i <= n; i++) { w = parts[i]; gsub(/[[:space:]]|:[a-z0-9]+$/, "", w); if (w != "") out[w] = 1 }
    }
    $1 ~ /^ii/ {
      inst[$2] = 1; deps[$2] = deps[$2] ", " $5
      if ($3 == "yes") allowed[$2] = 1
      delete prov; names($4, prov); for (v in prov) providers[v] = providers[v] " " $2
    }
    END {
      n = split(roots, q, " "); for (i = 1; i <= n; i++) { if (!(q[i] in inst)) print "not-installed\t" q[i] }
      while (n > 0) {
        p = q[n--]; if (p in seen) continue; seen[p] = 1; allowed[p] = 1
        if (!(p in inst)) { m = split(providers[p], pv, " "); for (j = 1; j <= m; j++) q[++n] = pv[j]; continue }
        delete d; names(deps[p], d); for (x in d) if (!(x in seen)) q[++n] = x
      }
      for (p in allowed) print "allowed\t" p
    }' > "$tmp/allowed"


# owners PATHS OUT: "owner packages<TAB>path" in OUT for every path of the
# file PATHS (one a line): one dpkg -S over every path and, for a path dpkg
# does not know, the file it resolves to and its twin in the other half of
# the merged /usr (the first of these that a package owns counts).
owners() {
  realpath -m -- $(cat "$1") | paste "$1" - |
    awk -F'\t' 'function twin(p) { return p ~ /^\/usr\// ? substr(p, 5) : "/usr" p }
                 { print $1 "\t" $1 "\t1"; print $2 "\t" $1 "\t2"; print twin($1) "\t" $1 "\t3"; print twin($2) "\t" $1 "\t4" }' \
    > "$tmp/candidates"
  cut -f1 "$tmp/candidates" | sort -u | xargs -r -d '\n' dpkg -S 2>/dev/null | grep -v '^diversion by' |
    sed 's/: \//\t\//' > "$tmp/dpkg" || true
  awk -F'\t' 'NR == FNR { owner[$2] = $1; next }
               ($1 in owner) && (!($2 in rank) || $3 < rank[$2]) { rank[$2] = $3; best[$2] = owner[$1] }
               END { for (p in best) print best[p] "\t" p }' "$tmp/dpkg" "$tmp/candidates" > "$2"
}

# not_brought USED: for each line "path<TAB>what it was used for" of the
# file USED whose file no allowed package brings, "path<TAB>why".
not_brought() {
  cut -f1 "$1" > "$tmp/paths"
  owners "$tmp/paths" "$tmp/owned"
  awk -F'\t' -v sections="${sections[*]}" '
    FILENAME == ARGV[1] { if ($1 == "allowed") ok[$2] = 1; next }
    FILENAME == ARGV[2] { owner[$2] = owner[$2] ? owner[$2] ", " $1 : $1; next }
    {
      path = $1; what = $2
      if (!(path in owner)) { print path "\t" path " (" what "): belongs to no Debian package"; next }
      n = split(owner[path], pk, /, */); good = 0
      for (i = 1; i <= n; i++) { sub(/:[a-z0-9]+$/, "", pk[i]); if (pk[i] in ok) good = 1 }
      if (!good) print path "\t" path " (" what "): package " owner[path] " is not in the [" sections "] packages of scripts/packages.txt nor a dependency of one there"
    }' "$tmp/allowed" "$tmp/owned" "$1"
}

used="$tmp/used"  # lines "path<TAB>what it was used for"
: > "$used"
note() { awk -v what="$1" 'NF { print $0 "\t" what }' >> "$used"; }
outside_tree() { grep '^/' | grep -v -e "^$here/" -e "^$build/" || true; }

# Headers.
find "$build" -name '*.o.d' -print0 | xargs -0 -r cat | tr ' \\' '\n\n' | outside_tree | sort -u | note header

# CMake files read by configure, and the files their imported targets check.
makefile_cmake="$build/CMakeFiles/Makefile.cmake"
if [ -f "$makefile_cmake" ]; then
  cmake_files="$(sed -n 's/^ *"\(\/[^"]*\)"$/\1/p' "$makefile_cmake" | outside_tree | sort -u)"
  printf '%s\n' "$cmake_files" | note "CMake file"
  multiarch="$(sed -n 's/^set(CMAKE_CXX_LIBRARY_ARCHITECTURE "\(.*\)")$/\1/p' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake | head -n1)"
  for f in $(printf '%s\n' "$cmake_files" | xargs -r grep -lis '_import_check_files_for_' || true); do
    # The main targets file (X-Targets-none.cmake -> X-Targets.cmake) sets the
    # import prefix: the file's folder, one level up per further line.
    main="${f%-*.cmake}.cmake"
    [ -f "$main" ] || main="$f"
    prefix="$f"
    levels="$(grep -c 'get_filename_component(_IMPORT_PREFIX' "$main" || true)"
    for ((i = 0; i < levels; i++)); do prefix="${prefix%/*}"; done
    sed -n 's/^list(APPEND _[A-Za-z_]*import_check_files_for_[^ ]* "\([^"]*\)".*/\1/Ip' "$f" |
      sed -e "s|\${_IMPORT_PREFIX}|$prefix|g" -e "s|\${DEB_HOST_MULTIARCH}|$multiarch|g" |
      note "file a CMake imported target checks ($(basename "$f"))"
  done
fi

# Toolchain programs configure found.
sed -n -e 's/^CMAKE_\(CXX_COMPILER\|C_COMPILER\|MAKE_PROGRAM\|AR\|RANLIB\|LINKER\|COMMAND\):[A-Z]*=\(\/.*\)$/\2/p' \
  "$build/CMakeCache.txt" | sort -u | note "build tool"
command -v dpkg-architecture | note "build tool (FLTK's CMake package runs it)"

# Libraries on the link lines and the shared libraries the built programs load.
find "$build" -path '*/CMakeFiles/*' -name link.txt -print0 | xargs -0 -r cat | tr ' ' '\n' |
  grep -E '\.(a|so)(\.[0-9.]+)?$' | outside_tree | sort -u | note "library linked"
# Programs that need the same libraries load the same files: ldd runs on
# one program of each set.
find "$build" -path "$build/CMakeFiles" -prune -o -type f -perm -u+x -print0 |
  { xargs -0 -r readelf -d 2>/dev/null || true; } |
  awk '/^File: / { if (f != "") print key "\t" f; f = substr($0, 7); key = ""; next }
       /\((NEEDED|RPATH|RUNPATH)\)/ { key = key " " $NF }
       END { if (f != "") print key "\t" f }' | sort -t $'\t' -u -k1,1 | cut -f2 |
  { xargs -r -d '\n' ldd 2>/dev/null || true; } | sed -n -e 's/.*=> \(\/[^ ]*\) (.*/\1/p' -e 's/^[[:space:]]*\(\/[^ ]*\) (.*/\1/p' |
    sort -u | note "shared library loaded"

# What the tests use (not for the run command's build).
missing_program=0
left_out=""
if [ "${sections[*]}" = "program tests" ]; then
  for p in "${test_programs[@]}"; do
    if path="$(command -v "$p")"; then
      echo "$path" | note "program the tests start"
    else
      echo "check-deps: the tests start $p, which is not installed" >&2
      missing_program=1
    fi
  done
  # The Python modules: what the imports load, not what the interpreter
  # loads at start, each with its top-level name.  A module that no listed
  # package brings is refused to the imports, as if it were not installed,
  # and they are run again: if they still succeed, that module was an
  # optional one the peer takes when present; if they fail, the list lacks
  # it.
  imports="$(printf 'import %s\n' "${python_modules[@]}")"
  python_imports() {
    VAD_REFUSED="$1" /usr/bin/python3 -c "import importlib.abc, os, sys
refused = set(os.environ['VAD_REFUSED'].split())
class Refuse(importlib.abc.MetaPathFinder):
    def find_spec(self, name, path, target=None):
        if name.partition('.')[0] in refused:
            raise ModuleNotFoundError('No module named %r' % name, name=name)
sys.meta_path.insert(0, Refuse())
before = set(sys.modules)
$imports
for name, m in list(sys.modules.items()):
    f = getattr(m, '__file__', None)
    if f and f.startswith('/') and name not in before: print(f + '\t' + name.partition('.')[0])" 2>"$tmp/python.err"
  }
  for _ in 1 2 3 4 5 6; do
    if ! python_imports "$left_out" | sort -u > "$tmp/modules"; then
      if [ -z "$left_out" ]; then
        echo "check-deps: python3 cannot import ${python_modules[*]}:" >&2
      else
        echo "check-deps: python3 cannot import ${python_modules[*]} without$left_out, which no listed package brings:" >&2
      fi
      tail -n 1 "$tmp/python.err" >&2
      missing_program=1
      break
    fi
    awk -F'\t' '{ print $1 "\tPython module the tests import" }' "$tmp/modules" > "$tmp/module-files"
    more="$(not_brought "$tmp/module-files" | cut -f1 |
      awk -F'\t' 'NR == FNR { top[$1] = $2; next } { print top[$1] }' "$tmp/modules" - | sort -u | tr '\n' ' ')"
    if [ -z "$more" ]; then
      cat "$tmp/module-files" >> "$used"
      break
    fi
    left_out="$left_out ${more% }"
  done
  printf '%s\n' "${test_files[@]}" | note "file the tests read"
fi

status=$missing_program
if grep -q '^not-installed' "$tmp/allowed"; then
  echo "check-deps: not installed (run scripts/install-deps.sh ${sections[*]}): $(grep '^not-installed' "$tmp/allowed" | cut -f2 | tr '\n' ' ')" >&2
  status=1
fi
sort -u -t $'\t' -k1,1 "$used" | grep -Ev "$read_if_present" > "$used.u" || true
report="$(not_brought "$used.u" | cut -f2)"
if [ -n "$report" ]; then
  echo "check-deps: files used by the build or the tests that the package list does not bring:" >&2
  echo "$report" >&2
  status=1
fi
if [ "$status" -eq 0 ]; then
  what="the build"
  [ "${sections[*]}" = "program tests" ] && what="the build and the tests"
  echo "check-deps: $(wc -l < "$used.u") files used by $what, all from the [${sections[*]}] packages"
  [ -z "$left_out" ] || echo "check-deps: optional Python modules present on this machine, left out of the imports, which succeed without them:$left_out"
fi
exit "$status"
