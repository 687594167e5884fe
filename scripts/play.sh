#!/usr/bin/env bash
# Plays a local node in this terminal: installs missing packages, builds the
# game, lays out a game directory (./game-dir unless TOLV_GAME_DIR says
# otherwise) and starts TOLVANE there in local mode. Extra arguments go to
# TOLVANE (for example /W7).
#
# The game directory is kept between runs: its data files are never touched
# here, and an existing TOLV.CTL is left as the sysop edited it. TOLVANE.OVR
# is refreshed when the build has a newer one; an edited copy is kept as
# TOLVANE.OVR.~n~ beside it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game_dir="${TOLV_GAME_DIR:-$root/game-dir}"

"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target tolvane -j2

mkdir -p "$game_dir/DATA"
cp -u --backup=numbered "$root/build/TOLVANE.OVR" "$game_dir/TOLVANE.OVR"
if [ ! -e "$game_dir/TOLV.CTL" ]; then
  # The installed sample, with local play on this console after it: a later
  # line overrides an earlier one.
  {
    cat "$root/dist/TOLV.CTL"
    printf '\n; Local play on this console: no drop file, ANSI screens, no time\n'
    printf '; limit, the caller is the sysop. A modern terminal shows UTF-8.\n'
    printf 'Local        Yes\nCharset      UTF8\n'
  } >"$game_dir/TOLV.CTL"
fi

cd "$game_dir"
exec "$root/build/tolvane" "$@"
