#!/usr/bin/env bash
# ./run builds what the guide can start: every command src/CMakeLists.txt
# installs (the map program behind the main menu's Maps item among them)
# must be one of the targets ./run builds.
set -euo pipefail
top="$1"
commands=$(sed -n 's/^set(commands \(.*\))$/\1/p' "$top/src/CMakeLists.txt")
targets=$(sed -n 's/.*--target \(.*\)$/\1/p' "$top/run")
[ -n "$commands" ] || { echo "no command list in src/CMakeLists.txt" >&2; exit 1; }
status=0
for command in $commands; do
  case " $targets " in
    *" $command "*) ;;
    *) echo "./run does not build $command" >&2; status=1 ;;
  esac
done
exit $status
