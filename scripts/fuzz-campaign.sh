#!/usr/bin/env bash
# The long fuzz campaign: every fuzz target in turn, one process at a time at
# the lowest priority, starting from the seed corpus kept in
# fuzz/corpus/<target>, until the campaign has run 10,000,000 executions of
# each. A campaign may take several sittings: each target's corpus, findings
# and executions so far stay under build-fuzz/campaign/<target>/, and a
# sitting goes on from there. Prints a summary per target: executions this
# sitting and in the whole campaign, coverage (edges; features), corpus
# size, findings.
#
#   scripts/fuzz-campaign.sh [--runs N] [--time SECONDS] [--merge] [TARGET...]
#
# --runs: the campaign's executions per target (default 10,000,000);
# --time: at most this many seconds per target this sitting. What a run
# finds is kept as crash-*, leak-*, timeout-*, oom-* inputs under
# findings/; with --merge the new inputs that add coverage are merged into
# fuzz/corpus/<target>, to be committed. Exit code 1 when any target found
# something.
#
# The targets are built apart from the test suite's sanitizer build, with
# the same sanitizers and assertions but optimised: several times the
# executions a second.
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
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DTOLV_SANITIZE=ON -DTOLV_FUZZ=ON -DTOLV_TESTS=OFF \
  -DTOLV_BENCH=OFF >/dev/null
if ((${#targets[@]} == 0)); then
  mapfile -t targets < <(sed -n 's/^tolv_fuzz_target(\(fuzz_[a-z_]*\).*/\1/p' fuzz/CMakeLists.txt)
fi
nice -n 19 cmake --build build-fuzz -j1 --target "${targets[@]}"
# The files the keyed targets make per input: in memory when it can be.
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi

summary=()
found_any=0
for t in "${targets[@]}"; do
  # Absolute paths: targets that make files work in a directory of their own.
  dir=$PWD/build-fuzz/campaign/$t
  mkdir -p "$dir/corpus" "$dir/findings"
  done_before=$(cat "$dir/executions" 2>/dev/null || echo 0)
  left=$((runs - done_before))
  seeds=()
  [[ -d fuzz/corpus/$t ]] && seeds=("$PWD/fuzz/corpus/$t")
  log=$dir/run.log
  start=$(date +%s)
  execs=0
  : >"$log"
  if ((left > 0)); then
    # Stderr of the code under test is closed (the keyed files' fatal errors
    # write a console line each); libFuzzer and the sanitizers keep theirs.
    nice -n 19 "build-fuzz/fuzz/$t" -runs="$left" -max_total_time="$seconds" -close_fd_mask=2 \
      -print_final_stats=1 -artifact_prefix="$dir/findings/" "$dir/corpus" "${seeds[@]}" \
      >"$log" 2>&1 || true
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo $((done_before + ${execs:-0})) >"$dir/executions"
  else
    # A finished campaign's coverage is that of its corpus: loading it runs
    # every input once and executes nothing new.
    nice -n 19 "build-fuzz/fuzz/$t" -runs=0 -close_fd_mask=2 "$dir/corpus" >"$log" 2>&1 || true
  fi
  elapsed=$(($(date +%s) - start))
  status=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$status")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$status")
  corp=$(find "$dir/corpus" -type f | wc -l)
  findings=$(find "$dir/findings" -type f | wc -l)
  if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error:' "$log"; then
    findings=$((findings > 0 ? findings : 1))
  fi
  ((findings > 0)) && found_any=1
  summary+=("$(printf '%-22s %11s %11s %7s %7s %7s %6s %7s' "$t" "${execs:-?}" \
    "$(cat "$dir/executions" 2>/dev/null || echo 0)" "${cov:--}" "${ft:--}" "$corp" "$findings" \
    "${elapsed}s")")
  printf '%s\n' "${summary[-1]}"
  if $merge; then
    mkdir -p "fuzz/corpus/$t"
    nice -n 19 "build-fuzz/fuzz/$t" -merge=1 -close_fd_mask=2 "$PWD/fuzz/corpus/$t" "$dir/corpus" \
      >"$dir/merge.log" 2>&1
  fi
done
echo
printf '%-22s %11s %11s %7s %7s %7s %6s %7s\n' target sitting campaign edges features corpus finds time
printf '%s\n' "${summary[@]}"
exit "$found_any"
