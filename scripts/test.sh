#!/usr/bin/env bash
# Builds everything (the programs, the tests and the benchmarks, warnings as
# errors) and runs every test; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh glusterfs-server glusterfs-client  # the two-host rig of the system tests
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOLV_TESTS=ON -DTOLV_BENCH=ON -DTOLV_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure -j2
