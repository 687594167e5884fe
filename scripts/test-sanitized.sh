#!/usr/bin/env bash
# The unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, warnings as errors), plus short runs of the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTOLV_TESTS=ON -DTOLV_SANITIZE=ON -DTOLV_FUZZ=ON -DTOLV_BENCH=OFF -DTOLV_WERROR=ON
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure -j2 -L 'unit|fuzz'
