#!/usr/bin/env bash
# The long fuzz campaign: every fuzz target in turn, one process at a time at
# the lowest priority, for a number of executions or a time each, starting
# from the seed corpus kept in fuzz/corpus/<target>. Prints a summary per
# target: executions, coverage (edges; features), corpus size, findings.
#
#   scripts/fuzz-campaign.sh [--runs N] [--time SECONDS] [--merge] [TARGET...]
#
# Defaults: 10,000,000 executions per target, no time limit. The corpus each
# run grows and what it finds (crash-*, leak-*, timeout-*, oom-* inputs) stay
# under build-asan/campaign/<target>/; with --merge the new inputs that add
# coverage are merged into fuzz/corpus/<target>, to be committed. Exit code 1
# when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=10000000
seconds=0
merge=false
targets=()
while (($#)); do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --time) seconds=$2; shift 2 ;;
    --merge) merge=true; shift ;;
    -*) echo "usage: $0 [--runs N] [--time SECONDS] [--merge] [TARGET...]" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
scripts/deps.sh
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTOLV_SANITIZE=ON -DTOLV_FUZZ=ON -DTOLV_BENCH=OFF >/dev/null
if ((${#targets[@]} == 0)); then
  mapfile -t targets < <(sed -n 's/^tolv_fuzz_target(\(fuzz_[a-z_]*\).*/\1/p' fuzz/CMakeLists.txt)
fi
nice -n 19 cmake --build build-asan -j1 --target "${targets[@]}"
# The files the keyed targets make per input: in memory when it can be.
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi

summary=()
found_any=0
for t in "${targets[@]}"; do
  # Absolute paths: targets that make files work in a directory of their own.
  dir=$PWD/build-asan/campaign/$t
  mkdir -p "$dir/corpus" "$dir/findings"
  seeds=()
  [[ -d fuzz/corpus/$t ]] && seeds=("$PWD/fuzz/corpus/$t")
  log=$dir/run.log
  start=$(date +%s)
  # Stderr of the code under test is closed (the keyed files' fatal errors
  # write a console line each); libFuzzer and the sanitizers keep theirs.
  nice -n 19 "build-asan/fuzz/$t" -runs="$runs" -max_total_time="$seconds" -close_fd_mask=2 \
    -print_final_stats=1 -artifact_prefix="$dir/findings/" "$dir/corpus" "${seeds[@]}" \
    >"$log" 2>&1 || true
  elapsed=$(($(date +%s) - start))
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  status=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$status")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$status")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$status")
  findings=$(find "$dir/findings" -type f | wc -l)
  if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error:' "$log"; then
    findings=$((findings > 0 ? findings : 1))
  fi
  ((findings > 0)) && found_any=1
  summary+=("$(printf '%-22s %12s %8s %7s %8s %6s %8s' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" \
    "${corp:-?}" "$findings" "${elapsed}s")")
  printf '%s\n' "${summary[-1]}"
  if $merge; then
    mkdir -p "fuzz/corpus/$t"
    nice -n 19 "build-asan/fuzz/$t" -merge=1 -close_fd_mask=2 "$PWD/fuzz/corpus/$t" "$dir/corpus" \
      >"$dir/merge.log" 2>&1
  fi
done
echo
printf '%-22s %12s %8s %7s %8s %6s %8s\n' target executions edges features corpus finds time
printf '%s\n' "${summary[@]}"
exit "$found_any"
