#!/usr/bin/env bash
# Configures the build folder that ./run and ./test share, always with the
# same settings, so that either command after the other builds only what
# changed. Optimised lightly and without debug information: the tests run
# as fast and the build takes half the time. Benchmarks want a Release build
# of their own (see docs/DEVELOPING.md).
#   scripts/configure.sh BUILD_DIR
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$top" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DTQ_WERROR=ON -DBUILD_TESTING=ON -DTQ_BENCH=ON >/dev/null
