#!/usr/bin/env bash
# Three local nodes side by side in tmux, three callers at one table: what a
# newcomer needs to see the shared table and the chat at once. Builds the
# game, lays out ./demo-dir (TOLV_DEMO_DIR elsewhere) as play.sh does, and
# opens a tmux session "tolvane-demo" with one node per pane; a terminal at
# least 240 columns wide shows each node whole. Every node ends on its own
# ("X" leaves the table); `tmux kill-session -t tolvane-demo` ends them all.
#
#   scripts/demo.sh [--detached]
#
# --detached leaves the session running without showing it (for scripts and
# the test suite); `tmux attach-session -t tolvane-demo` shows it later.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
case "${1-}" in
  "") attach=yes ;;
  --detached) attach=no ;;
  *) echo "usage: $0 [--detached]" >&2; exit 2 ;;
esac
game_dir="${TOLV_DEMO_DIR:-$root/demo-dir}"
session=tolvane-demo

"$root/scripts/local-game-dir.sh" "$game_dir" \
  "The demo: callers in tmux panes, which show UTF-8." Charset UTF8

# One caller per node, on the pane's terminal (DOOR32.SYS comm type 1).
callers=("Ann Able" "Bob Baker" "Cy Cole")
commands=()
for node in 1 2 3; do
  mkdir -p "$game_dir/NODES/$node"
  printf '%s\r\n' 1 0 38400 "Tolvane demo" "$node" "${callers[node - 1]}" \
    "${callers[node - 1]%% *}" 20 60 1 "$node" >"$game_dir/NODES/$node/DOOR32.SYS"
  commands+=("cd '$game_dir' && '$root/build/tolvane' /DNODES/$node/DOOR32.SYS /N$node \
2>>NODES/$node/console.log; echo; read -rp 'Node $node ended; Enter closes the pane.'")
done

tmux kill-session -t "$session" 2>/dev/null || true
tmux new-session -d -s "$session" -x 242 -y 25 "${commands[0]}"
tmux split-window -h -t "$session" "${commands[1]}"
tmux split-window -h -t "$session" "${commands[2]}"
tmux select-layout -t "$session" even-horizontal
if [ "$attach" = no ]; then
  echo "The demo runs in tmux session $session: tmux attach-session -t $session"
elif [ -n "${TMUX:-}" ]; then
  tmux switch-client -t "$session"
else
  exec tmux attach-session -t "$session"
fi
