#!/usr/bin/env bash
# A two-host rig inside this machine: a GlusterFS server and two client
# "hosts", each in a network namespace of its own, joined by a bridge on
# addresses the rig makes (10.213.77.1 the server, .2 host A, .3 host B).
# The volume carries the settings that keep it coherent for the game (see
# docs/SYSOP.md, "Nodes on several machines") and is mounted once per host.
# Needs root, network namespaces, FUSE and the glusterfs packages
# (scripts/test.sh installs them through scripts/deps.sh).
#
#   gluster-rig.sh up DIR          makes the rig; DIR (new) holds its state,
#                                  the mounts DIR/A and DIR/B and the logs
#   gluster-rig.sh down DIR        takes all of it away again: mounts,
#                                  daemons, namespaces, bridge, DIR
#   gluster-rig.sh with DIR CMD..  up, CMD (with TOLV_RIG_A, TOLV_RIG_B set to
#                                  the mounts), then down, even when CMD or
#                                  the set-up fails; exits with CMD's status
#   gluster-rig.sh run A|B CMD..   runs CMD in the host's network namespace
#   gluster-rig.sh cut A|B         takes the host's link down
#   gluster-rig.sh mend A|B        brings it up again
#   gluster-rig.sh can-run         exits 0 when this machine can make a rig,
#                                  else says why on standard error, exit 1
#
# Only one rig can be up at a time: its names are fixed.
set -euo pipefail

PREFIX=tolvrig
NET=10.213.77
VOLUME=tolv
BRIDGE=${PREFIX}-br
HOSTS=(srv a b)

die() {
  echo "gluster-rig: $*" >&2
  exit 1
}

ns_of() {
  case "$1" in
    A | a) echo ${PREFIX}-a ;;
    B | b) echo ${PREFIX}-b ;;
    *) die "no host $1 (A or B)" ;;
  esac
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
  for tool in glusterd gluster glusterfs nsenter ip; do
    command -v "$tool" >/dev/null || { echo "gluster-rig: $tool is not installed" >&2; return 1; }
  done
  ip netns add ${PREFIX}-probe 2>/dev/null || {
    echo "gluster-rig: network namespaces unavailable" >&2
    return 1
  }
  ip netns delete ${PREFIX}-probe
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

down() {
  local dir=$1
  # A cut host's link back up first: its client then ends its connections
  # properly, and no socket left retrying keeps its namespace alive.
  for h in a b; do
    ip link set ${PREFIX}-$h up 2>/dev/null || true
  done
  for h in a b; do
    local mnt=$dir/${h^^}
    if mountpoint -q "$mnt" 2>/dev/null; then
      umount "$mnt" 2>/dev/null || umount -l "$mnt" 2>/dev/null || true
    fi
    stop_processes_in ${PREFIX}-$h
  done
  stop_processes_in ${PREFIX}-srv
  for h in "${HOSTS[@]}"; do
    ip netns delete ${PREFIX}-$h 2>/dev/null || true
    # A namespace lives on while a socket of it does; its link's name goes now.
    ip link delete ${PREFIX}-$h 2>/dev/null || true
  done
  ip link delete $BRIDGE 2>/dev/null || true
  rm -rf /var/run/gluster/vols/$VOLUME
  [ -S /var/run/glusterd.socket ] && ! pgrep -x glusterd >/dev/null && rm -f /var/run/glusterd.socket
  case "$dir" in
    "" | /) ;;
    *) rm -rf "$dir" ;;
  esac
}

# Refuses before anything is made, so that the clean-up after a failed
# set-up never takes away another rig or a directory it did not make.
may_set_up() {
  [ ! -e /run/netns/${PREFIX}-srv ] || die "a rig is up already (take it down first)"
  [ ! -e "$1" ] || die "$1 exists"
}

up() {
  local dir=$1
  mkdir -p "$dir"/state "$dir"/brick "$dir"/log "$dir"/A "$dir"/B
  dir=$(cd "$dir" && pwd)

  ip link add $BRIDGE type bridge
  ip link set $BRIDGE up
  local i=1
  for h in "${HOSTS[@]}"; do
    local ns=${PREFIX}-$h
    ip netns add $ns
    ip link add ${PREFIX}-$h type veth peer name eth0 netns $ns
    ip link set ${PREFIX}-$h master $BRIDGE up
    ip -n $ns addr add $NET.$i/24 dev eth0
    ip -n $ns link set eth0 up
    ip -n $ns link set lo up
    i=$((i + 1))
  done

  # glusterd keeps its state under DIR, not in the machine's
  # /var/lib/glusterd.
  cat >"$dir"/glusterd.vol <<EOF
volume management
    type mgmt/glusterd
    option working-directory $dir/state
    option transport-type socket
    option transport.socket.listen-port 24007
    option ping-timeout 0
    option event-threads 1
end-volume
EOF
  in_ns ${PREFIX}-srv glusterd -f "$dir"/glusterd.vol -l "$dir"/log/glusterd.log -p "$dir"/glusterd.pid
  local g="gluster --mode=script"
  local tries=0
  until $g volume list >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -lt 50 ] || die "glusterd did not answer"
    sleep 0.2
  done
  $g volume create $VOLUME $NET.1:"$dir"/brick force >/dev/null
  # Every cache off: FUSE drops none of them when a lock is taken, so with
  # any left on a node may decide on a record another host has changed.
  # A dead host's locks freed in about a second instead of 41 (the
  # keep-alive and TCP time-outs), and a client whose locks the server
  # dropped fails every later call on the file instead of writing on
  # unlocked (strict-locks). All set before the start, in one call.
  local options=()
  for option in write-behind read-ahead io-cache quick-read stat-prefetch open-behind \
    readdir-ahead nl-cache; do
    options+=(performance.$option off)
  done
  options+=(server.tcp-user-timeout 3 server.keepalive-time 2 server.keepalive-interval 1
    server.keepalive-count 2 client.strict-locks on)
  $g volume set $VOLUME "${options[@]}" >/dev/null
  $g volume start $VOLUME >/dev/null

  for h in a b; do
    in_ns ${PREFIX}-$h glusterfs --volfile-server=$NET.1 --volfile-id=$VOLUME \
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

[ $# -ge 1 ] || die "usage: gluster-rig.sh up|down|with|run|cut|mend|can-run ..."
command=$1
shift
case "$command" in
  can-run) can_run ;;
  up)
    [ $# -eq 1 ] || die "usage: gluster-rig.sh up DIR"
    can_run || exit 1
    may_set_up "$1"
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
    may_set_up "$dir"
    trap 'status=$?; down "$dir"; exit $status' EXIT
    trap 'exit 130' INT TERM
    up "$dir"
    dir=$(cd "$dir" && pwd)
    TOLV_RIG_A=$dir/A TOLV_RIG_B=$dir/B "$@"
    ;;
  run)
    [ $# -ge 2 ] || die "usage: gluster-rig.sh run A|B CMD..."
    ns=$(ns_of "$1")
    shift
    in_ns "$ns" "$@"
    ;;
  cut | mend)
    [ $# -eq 1 ] || die "usage: gluster-rig.sh $command A|B"
    ns=$(ns_of "$1")
    ip link set "${ns}" "$([ "$command" = cut ] && echo down || echo up)"
    ;;
  *) die "unknown command $command" ;;
esac
