#!/usr/bin/env bash
# The long fuzz run: every target until it has made TQ_FUZZ_RUNS executions
# (default 10^7), spread over TQ_FUZZ_JOBS worker processes at a time
# (default: the number of cores). Each target's runs are cut into as many
# slices as there are workers; the slices of all targets wait in one queue
# (see below), so that a slow target ends up on every core while the fast
# ones are long done. The slices of a target share its corpus in
# BUILD/corpus-long/TARGET (kept between runs, seeded from fuzz/corpus).
# TQ_FUZZ_SECONDS (default 6000) caps the whole run: a slice still running
# then stops, and one not started by then is left out. Findings (crashes,
# leaks, timeouts, out-of-memory) go to BUILD/fuzz-findings/TARGET-*; the
# run then exits non-zero.
#   fuzz/long_run.sh BUILD [TARGET...]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
shift
runs="${TQ_FUZZ_RUNS:-10000000}"
seconds="${TQ_FUZZ_SECONDS:-6000}"
workers="${TQ_FUZZ_JOBS:-$(nproc)}"
artifacts="$build/fuzz-findings"
logs="$build/fuzz-long-logs"
mkdir -p "$artifacts" "$logs"
rm -f "$logs"/*.log

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$top"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
for name in "${targets[@]}"; do
  [ -x "$build/bin/$name" ] || { echo "no fuzz target $build/bin/$name" >&2; exit 2; }
  mkdir -p "$build/corpus-long/$name"
  [ -d "$top/fuzz/corpus/$name" ] && cp -rn "$top/fuzz/corpus/$name/." "$build/corpus-long/$name/"
done

# A few seconds of each target tell how fast it runs (corpus loading
# included). The queue holds the first slice of every target, then the
# other slices target by target, the fastest targets first: the fast ones
# are done within minutes, and every core then works on the slow ones, so
# that when the time cap comes only the slowest fall short. The last slice
# takes what the division leaves.
export build artifacts
stamp="$logs/started"
touch "$stamp"
rates="$logs/rates"
printf '%s\n' "${targets[@]}" | xargs -P "$workers" -I{} bash -c '
  out="$("$build/bin/{}" -max_total_time=3 -print_final_stats=1 -artifact_prefix="$artifacts/{}-" \
    "$build/corpus-long/{}" 2>&1 || true)"
  echo "$(echo "$out" | grep -o "stat::number_of_executed_units: [0-9]*" | grep -o "[0-9]*$" || echo 0) {}"
' | sort -rn >"$rates"
mapfile -t ordered < <(awk '{print $2}' "$rates")
slice=$((runs / workers))
queue="$logs/queue"
: >"$queue"
share() { [ "$1" -eq "$workers" ] && echo $((runs - slice * (workers - 1))) || echo $slice; }
for name in "${ordered[@]}"; do echo "$name 1 $(share 1)" >>"$queue"; done
for name in "${ordered[@]}"; do
  for ((k = 2; k <= workers; k++)); do echo "$name $k $(share $k)" >>"$queue"; done
done

deadline=$(($(date +%s) + seconds))
export build artifacts logs deadline
echo "fuzzing ${#targets[@]} targets, $runs runs each, $workers workers, at most ${seconds}s" >&2
started=$(date +%s)
# One slice: its own seed, the target's shared corpus; its executions are the
# final statistics' count (or the last status line when it stopped on a finding).
xargs -P "$workers" -L 1 bash -c '
  name=$0 k=$1 share=$2
  log="$logs/$name.$k.log"
  left=$((deadline - $(date +%s)))
  if [ $left -le 0 ]; then echo "skipped" >"$log"; exit 0; fi
  status=0
  "$build/bin/$name" -runs="$share" -max_total_time="$left" -seed="$k" -max_len=4096 -timeout=60 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "$build/corpus-long/$name" >"$log" 2>&1 || status=$?
  echo "exit $status" >>"$log"
' <"$queue" || true

status=0
for name in "${targets[@]}"; do
  made=0 found=0 skipped=0
  # This run's slices only: other processes may write logs of their own here.
  for ((k = 1; k <= workers; k++)); do
    log="$logs/$name.$k.log"
    if grep -q "^skipped" "$log"; then skipped=$((skipped + 1)); continue; fi
    count="$(grep -o "stat::number_of_executed_units: [0-9]*" "$log" | grep -o "[0-9]*$" || true)"
    [ -n "$count" ] || count="$(grep -o "^#[0-9]*" "$log" | tail -n 1 | tr -dc 0-9)"
    made=$((made + ${count:-0}))
    grep -q "^exit 0$" "$log" || found=$((found + 1))
  done
  # A finding of the first few seconds (when each target's speed was taken).
  [ -n "$(find "$artifacts" -name "$name-*" -newer "$stamp")" ] && found=$((found > 0 ? found : 1))
  corpus="$(find "$build/corpus-long/$name" -type f | wc -l)"
  if [ $found -gt 0 ]; then
    verdict="FOUND a fault: $(find "$artifacts" -name "$name-*" -newer "$stamp" -printf '%f ')"
    status=1
  elif [ "$made" -lt "$runs" ]; then
    verdict="clean, short of $runs (time cap; $skipped slice(s) not started)"
  else
    verdict="clean"
  fi
  printf '%-24s %10d runs  corpus %5d  %s\n' "$name" "$made" "$corpus" "$verdict" >&2
done
echo "long run took $(($(date +%s) - started))s; logs in $logs" >&2
exit $status
