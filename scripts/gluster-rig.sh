#!/usr/bin/env bash
# A two-host rig inside this machine: a GlusterFS server and two client
# "hosts", each in a network namespace of its own, joined by a bridge on
# addresses the rig makes (10.213.77.1 the server, .2 host A, .3 host B).
# The volume carries the settings that keep it coherent for the game (see
# docs/SYSOP.md, "Nodes on several machines") and is mounted once per host.
# Needs root, network namespaces, FUSE and the glusterfs packages
# (scripts/test.sh installs them through scripts/deps.sh).
#
#   gluster-rig.sh up DIR [PID]        makes a rig; DIR (new) holds its
#                                      state, the mounts DIR/A and DIR/B and
#                                      the logs. With PID the rig belongs to
#                                      that process: once it has ended, the
#                                      next `up` or `with` takes the rig
#                                      down. Without, it stays until `down`.
#   gluster-rig.sh down DIR            takes all of it away again: mounts,
#                                      daemons, namespaces, bridge, DIR
#   gluster-rig.sh with DIR CMD..      up, CMD (with TOLV_RIG_A, TOLV_RIG_B
#                                      set to the mounts), then down, even
#                                      when CMD or the set-up fails; exits
#                                      with CMD's status
#   gluster-rig.sh run DIR A|B CMD..   runs CMD in the host's network namespace
#   gluster-rig.sh cut DIR A|B         takes the host's link down
#   gluster-rig.sh mend DIR A|B        brings it up again
#   gluster-rig.sh can-run             exits 0 when this machine can make a
#                                      rig, else says why on standard error
#
# Rigs share nothing, so several can be up at once: each has a name of its
# own (DIR/name, and RIGS/NAME with its directory and owner) that names its
# namespaces, links and bridge; the addresses are the same in every rig but
# live in its own namespaces; and its glusterd and bricks run in a mount
# namespace of their own, where DIR's directories stand in for the
# machine's /run, /var/lib/glusterd and /var/log/glusterfs.
set -euo pipefail

RIGS=/run/tolv-rigs
NET=10.213.77
VOLUME=tolv

die() {
  echo "gluster-rig: $*" >&2
  exit 1
}

in_ns() {
  local ns=$1
  shift
  # nsenter, not `ip netns exec`: that one gives the command a mount
  # namespace of its own, and a FUSE mount made there would be seen by no
  # one else.
  nsenter --net=/run/netns/"$ns" "$@"
}

can_run() {
  [ "$(id -u)" -eq 0 ] || { echo "gluster-rig: needs root" >&2; return 1; }
  [ -c /dev/fuse ] || { echo "gluster-rig: no /dev/fuse (FUSE unavailable)" >&2; return 1; }
  for tool in glusterd gluster glusterfs nsenter unshare ip; do
    command -v "$tool" >/dev/null || { echo "gluster-rig: $tool is not installed" >&2; return 1; }
  done
  ip netns add tolvprobe-$$ 2>/dev/null || {
    echo "gluster-rig: network namespaces unavailable" >&2
    return 1
  }
  ip netns delete tolvprobe-$$
}

# The rig whose state is in DIR: its name (which names its namespaces and
# links: NAME-srv, NAME-a, NAME-b, NAME-br).
name_of() {
  [ -f "$1"/name ] || die "no rig in $1"
  cat "$1"/name
}

host_ns() {
  case "$2" in
    A | a) echo "$1"-a ;;
    B | b) echo "$1"-b ;;
    *) die "no host $2 (A or B)" ;;
  esac
}

# A running process's start time (clock ticks since boot), to tell it from
# a later one given the same number; nothing once it has ended.
started() {
  local stat
  stat=$(sed 's/.*) //' /proc/"$1"/stat 2>/dev/null) || return 0
  case "$stat" in
    Z* | X*) ;;
    *) cut -d' ' -f20 <<<"$stat" ;;
  esac
}

# Every process in the rig's namespaces was started by the rig (the
# daemons, the FUSE clients, whatever `run` started).
stop_processes_in() {
  local ns=$1 pids
  [ -e /run/netns/"$ns" ] || return 0
  for signal in TERM TERM TERM TERM TERM KILL; do
    pids=$(ip netns pids "$ns" 2>/dev/null || true)
    [ -n "$pids" ] || return 0
    # shellcheck disable=SC2086
    kill -s $signal $pids 2>/dev/null || true
    sleep 1
  done
}

mounted() {
  awk -v at="$1" '$5 == at { found = 1 } END { exit !found }' /proc/self/mountinfo
}

down_rig() {
  local name=$1 dir=$2
  # A cut host's link back up first: its client then ends its connections
  # properly, and no socket left retrying keeps its namespace alive.
  for h in a b; do
    ip link set "$name"-$h up 2>/dev/null || true
  done
  for h in a b; do
    # Detached, not unmounted: a client that hangs would hang the unmount.
    if [ -n "$dir" ] && mounted "$dir"/${h^^}; then
      umount -l "$dir"/${h^^} || true
    fi
    stop_processes_in "$name"-$h
  done
  stop_processes_in "$name"-srv
  for h in srv a b; do
    ip netns delete "$name"-$h 2>/dev/null || true
    # A namespace lives on while a socket of it does; its link's name goes now.
    ip link delete "$name"-$h 2>/dev/null || true
  done
  ip link delete "$name"-br 2>/dev/null || true
  case "$dir" in
    "" | /) ;;
    *) rm -rf "$dir" ;;
  esac
  rm -rf "${RIGS:?}/$name"
}

# Rigs whose owner has ended (a run killed before it took its rig down).
down_left_over() {
  local entry holder
  for entry in "$RIGS"/*/; do
    [ -f "$entry"/owner ] || continue
    read -r -a holder <"$entry"/owner
    [ ${#holder[@]} -eq 2 ] || continue
    [ "$(started "${holder[0]}")" != "${holder[1]}" ] || continue
    down_rig "$(basename "$entry")" "$(cat "$entry"/dir)"
  done
}

# Claims a name and records the rig (before anything else is made, so that
# whatever is made can be found and taken down); refuses a DIR that exists,
# so that the clean-up after a failed set-up never takes away a directory
# it did not make.
claim() {
  local dir=$1 owner=$2 name
  [ ! -e "$dir" ] || die "$dir exists"
  mkdir -p "$RIGS"
  until name=tolv$(od -An -N2 -tx2 /dev/urandom | tr -d ' ') && mkdir "$RIGS/$name" 2>/dev/null; do
    :
  done
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  echo "$dir" >"$RIGS/$name"/dir
  if [ -n "$owner" ]; then
    [ -n "$(started "$owner")" ] || die "no process $owner"
    echo "$owner $(started "$owner")" >"$RIGS/$name"/owner
  fi
  echo "$name" >"$dir"/name
}

up() {
  local dir name
  dir=$(cd "$1" && pwd)
  name=$(name_of "$dir")
  mkdir -p "$dir"/state "$dir"/brick "$dir"/log "$dir"/run "$dir"/A "$dir"/B

  ip link add "$name"-br type bridge
  ip link set "$name"-br up
  local i=1
  for h in srv a b; do
    local ns=$name-$h
    ip netns add "$ns"
    ip link add "$ns" type veth peer name eth0 netns "$ns"
    ip link set "$ns" master "$name"-br up
    ip -n "$ns" addr add $NET.$i/24 dev eth0
    ip -n "$ns" link set eth0 up
    ip -n "$ns" link set lo up
    i=$((i + 1))
  done

  cat >"$dir"/glusterd.vol <<EOF
volume management
    type mgmt/glusterd
    option working-directory /var/lib/glusterd
    option transport-type socket
    option transport.socket.listen-port 24007
    option ping-timeout 0
    option event-threads 1
end-volume
EOF
  # glusterd keeps its sockets, pid files and state under fixed paths; in
  # its own mount namespace those are the rig's (the bricks it starts
  # inherit it).
  # shellcheck disable=SC2016
  in_ns "$name"-srv unshare --mount --propagation private sh -ec '
    mount --bind "$1"/run /run
    mount --bind "$1"/state /var/lib/glusterd
    mount --bind "$1"/log /var/log/glusterfs
    exec glusterd -f "$1"/glusterd.vol -l "$1"/log/glusterd.log -p "$1"/glusterd.pid
  ' glusterd "$dir"
  g() {
    nsenter --target "$(cat "$dir"/glusterd.pid)" --net --mount gluster --mode=script "$@"
  }
  local tries=0
  until [ -s "$dir"/glusterd.pid ] && g volume list >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -lt 50 ] || die "glusterd did not answer"
    sleep 0.2
  done
  g volume create $VOLUME $NET.1:"$dir"/brick force >/dev/null
  # Every cache off: FUSE drops none of them when a lock is taken, so with
  # any left on a node may decide on a record another host has changed.
  # A dead host's locks freed in about a second instead of 41 (the
  # keep-alive and TCP time-outs), and a client whose locks the server
  # dropped fails every later call on the file instead of writing on
  # unlocked (strict-locks). All set before the start, in one call.
  local options=()
  for option in write-behind read-ahead io-cache quick-read stat-prefetch open-behind \
    readdir-ahead nl-cache; do
    options+=("performance.$option" off)
  done
  options+=(server.tcp-user-timeout 3 server.keepalive-time 2 server.keepalive-interval 1
    server.keepalive-count 2 client.strict-locks on)
  g volume set $VOLUME "${options[@]}" >/dev/null
  g volume start $VOLUME >/dev/null

  for h in a b; do
    in_ns "$name"-$h glusterfs --volfile-server=$NET.1 --volfile-id=$VOLUME \
      --attribute-timeout=0 --entry-timeout=0 --negative-timeout=0 --direct-io-mode=enable \
      -l "$dir"/log/mount-$h.log "$dir"/${h^^}
  done
  tries=0
  until mountpoint -q "$dir"/A && mountpoint -q "$dir"/B; do
    tries=$((tries + 1))
    [ $tries -lt 50 ] || die "the volume did not mount"
    sleep 0.2
  done
  chmod 0777 "$dir"/A
}

down() {
  local dir=$1
  [ -d "$dir" ] || die "no rig in $dir"
  dir=$(cd "$dir" && pwd)
  down_rig "$(name_of "$dir")" "$dir"
}

[ $# -ge 1 ] || die "usage: gluster-rig.sh up|down|with|run|cut|mend|can-run ..."
command=$1
shift
case "$command" in
  can-run) can_run ;;
  up)
    [ $# -eq 1 ] || [ $# -eq 2 ] || die "usage: gluster-rig.sh up DIR [PID]"
    can_run || exit 1
    down_left_over
    claim "$1" "${2:-}"
    trap 'status=$?; [ $status -eq 0 ] || down "$1"; exit $status' EXIT
    trap 'exit 130' INT TERM
    up "$1"
    ;;
  down)
    [ $# -eq 1 ] || die "usage: gluster-rig.sh down DIR"
    down "$1"
    ;;
  with)
    [ $# -ge 2 ] || die "usage: gluster-rig.sh with DIR CMD..."
    dir=$1
    shift
    can_run || exit 1
    down_left_over
    claim "$dir" $$
    dir=$(cd "$dir" && pwd)
    trap 'status=$?; down "$dir"; exit $status' EXIT
    trap 'exit 130' INT TERM
    up "$dir"
    TOLV_RIG_A=$dir/A TOLV_RIG_B=$dir/B "$@"
    ;;
  run)
    [ $# -ge 3 ] || die "usage: gluster-rig.sh run DIR A|B CMD..."
    ns=$(host_ns "$(name_of "$1")" "$2")
    shift 2
    in_ns "$ns" "$@"
    ;;
  cut | mend)
    [ $# -eq 2 ] || die "usage: gluster-rig.sh $command DIR A|B"
    ip link set "$(host_ns "$(name_of "$1")" "$2")" "$([ "$command" = cut ] && echo down || echo up)"
    ;;
  *) die "unknown command $command" ;;
esac
