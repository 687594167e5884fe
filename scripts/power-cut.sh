#!/usr/bin/env bash
# The long power-cut run: records a game of at least 5,000 commits on the
# shared files, then checks at least 100,000 crash images a power cut could
# leave (power_cut/power_cut_run.h). A commit is one journal write and its
# sync, so most moments leave two or three images, all checked; the rest go
# to the moments that leave many, in the checkpoints a node makes as it
# leaves. The run asks for 110,000: some moments' answers make the same
# files, and the last moments cannot always make up what those fell short
# by. Extra arguments go to tolvpowercut, for example --seed 3 --images
# 200000. Failed images are kept under build/power-cut-failures/. Non-zero
# exit on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target tolvpowercut
# The images are made and checked in memory when it can be.
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
exec build/power_cut/tolvpowercut --commits 5000 --images 110000 \
  --keep build/power-cut-failures "$@"
