#!/usr/bin/env bash
# A packager's build: configured with BUILD_TESTING=OFF while GoogleTest and
# Google Benchmark cannot be found (their find modules stop the configure
# when asked for), with install folders other than the defaults, built
# without optimisation (quicker) and installed into a staging folder with
# DESTDIR. The programs must land in the folders given and find their
# resources there.
#   build_without_tests.sh CMAKE SOURCE_DIR
set -euo pipefail
cmake="$1"
source="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/tq-packaging-XXXXXX")"
trap 'rm -rf "$work"' EXIT

mkdir "$work/hidden"
for package in GTest benchmark; do
  echo "message(FATAL_ERROR \"$package was asked for\")" >"$work/hidden/Find$package.cmake"
done
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
"$cmake" -S "$source" -B "$work/build" "${generator[@]}" -DBUILD_TESTING=OFF \
  -DCMAKE_MODULE_PATH="$work/hidden" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DCMAKE_INSTALL_LIBEXECDIR=lib >"$work/configure.log" 2>&1 || {
  cat "$work/configure.log"
  exit 1
}
# Niced: the terminal tests that run beside it wait on the clock.
nice -n 19 "$cmake" --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 || {
  tail -n 40 "$work/build.log"
  exit 1
}
# No test or benchmark program was built.
for program in "$work/build/bin"/*_tests "$work/build/bin"/*_bench; do
  if [ -e "$program" ]; then
    echo "built with BUILD_TESTING=OFF: $program" >&2
    exit 1
  fi
done
DESTDIR="$work/stage" "$cmake" --install "$work/build" >/dev/null

usr="$work/stage/usr"
status=0
for file in games/tq games/tqdata games/tqfind games/atlas lib/tq/popup lib/tq/tqstart lib/tq/tqmain share/tq/tq.win share/tq/atlas.map \
  share/man/man1/tq.1 share/doc/tq/LICENSE share/doc/tq/README.md; do
  if [ ! -f "$usr/$file" ]; then
    echo "not installed: $file" >&2
    status=1
  fi
done
for dir in bin libexec; do
  if [ -e "$usr/$dir" ]; then
    echo "installed into $dir, which was not asked for" >&2
    status=1
  fi
done
[ "$("$usr/games/tq" --version)" = "tq 1.0.0" ] || status=1

# The launcher in lib/tq finds the window file in share/tq: without a
# terminal it then stops at the terminal, not at the window file.
mkdir "$work/empty"
said="$(cd "$work/empty" && { TQ_SESSION="$work/session" "$usr/lib/tq/tqstart" </dev/null 2>&1 >/dev/null || true; })"
case "$said" in
  *"window file"*)
    echo "the installed tqstart did not find its window file: $said" >&2
    status=1
    ;;
esac
exit $status
