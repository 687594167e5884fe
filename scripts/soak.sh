#!/usr/bin/env bash
# The long soak: builds the programs, then plays 1,000 rounds at each of two
# tables, five scripted callers at one and three at the other, while nodes
# are killed and replaced (tests/system/soak.py;
# extra arguments go to it, for example --rounds 200 --seed 7). Non-zero
# exit with a message at the first broken invariant.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target tolvane tolvutil tolvcheck
export TOLV_BIN=$PWD/build/tolvane TOLV_UTIL=$PWD/build/tolvutil \
       TOLV_CHECK=$PWD/build/check/tolvcheck TOLV_OVR=$PWD/build/TOLVANE.OVR \
       PYTHONDONTWRITEBYTECODE=1
cd tests/system
exec /usr/bin/python3 soak.py "$@"
