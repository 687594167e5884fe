#!/usr/bin/env bash
# Builds the game and lays out a game directory for local nodes, for
# play.sh and demo.sh:
#
#   scripts/local-game-dir.sh DIR COMMENT [KEYWORD VALUE]...
#
# DIR gets a DATA folder, the build's TOLVANE.OVR and, when it has none yet,
# a TOLV.CTL: the installed sample with COMMENT and the KEYWORD VALUE lines
# after it (a later line overrides an earlier one). The directory is kept
# between runs: its data files are never touched, an existing TOLV.CTL is
# left as the sysop edited it, and TOLVANE.OVR is refreshed when the build
# has a newer one, an edited copy kept as TOLVANE.OVR.~n~ beside it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game_dir="$1"
comment="$2"
shift 2

"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target tolvane -j2

mkdir -p "$game_dir/DATA"
cp -u --backup=numbered "$root/build/TOLVANE.OVR" "$game_dir/TOLVANE.OVR"
if [ ! -e "$game_dir/TOLV.CTL" ]; then
  {
    cat "$root/dist/TOLV.CTL"
    printf '\n; %s\n' "$comment"
    while [ $# -ge 2 ]; do
      printf '%-12s %s\n' "$1" "$2"
      shift 2
    done
  } >"$game_dir/TOLV.CTL"
fi
