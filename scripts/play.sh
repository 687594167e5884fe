#!/usr/bin/env bash
# Plays a local node in this terminal: installs missing packages, builds the
# game, lays out a game directory (./game-dir unless TOLV_GAME_DIR says
# otherwise) and starts TOLVANE there in local mode. Extra arguments go to
# TOLVANE (for example /W7).
# The game directory is kept between runs (scripts/local-game-dir.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game_dir="${TOLV_GAME_DIR:-$root/game-dir}"

"$root/scripts/local-game-dir.sh" "$game_dir" \
  "Local play on this console as the sysop; a modern terminal shows UTF-8." \
  Local Yes Charset UTF8

cd "$game_dir"
exec "$root/build/tolvane" "$@"
