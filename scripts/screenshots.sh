#!/usr/bin/env bash
# Regenerates the screen pictures in docs/pictures/ from the real program:
# builds it, captures the key screens (scripts/screenshots.py) and keeps
# the PNGs and the CP437 ANSI and RIPscrip bytes they were rendered from.
# The RIP pictures are drawn by the RIPscrip renderer (RIPRENDER, by default
# ../shared/tools/riprender/render beside this tree), which runs Chromium.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
riprender="${RIPRENDER:-$root/../shared/tools/riprender/render}"
"$root/scripts/deps.sh" chromium
# The capture deals known shoes with the system tests' tools.
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLV_TESTS=ON >/dev/null
cmake --build "$root/build" --target tolvane put_shoe table_store_tool -j2
exec /usr/bin/python3 "$root/scripts/screenshots.py" "$root/build" "$root/docs/pictures" \
  --rip-render "$riprender"
