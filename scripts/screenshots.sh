#!/usr/bin/env bash
# Regenerates the screen pictures in docs/pictures/ from the real program:
# builds it, captures the key screens (scripts/screenshots.py) and keeps
# the PNGs and the CP437 ANSI bytes they were rendered from.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target tolvane -j2
exec /usr/bin/python3 "$root/scripts/screenshots.py" "$root/build" "$root/docs/pictures"
