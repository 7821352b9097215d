#!/bin/sh
# The README's two commands on a fresh Debian 12: makes a root with
# debootstrap (bookworm, git added), clones this repository's committed HEAD
# into its /root, and in it runs, with a clean environment,
#   ./setup.sh demo   without a terminal (it installs, builds and says that
#                     the demo needs one), then at one (tmux), until the
#                     demo's main screen shows,
#   ./setup.sh test   without a terminal (</dev/null), then again at one.
# Not part of CI (it downloads a system); run it as root on a Debian host
# with debootstrap and tmux:
#   sh tests/fresh/fresh-debian.sh [ROOT [MIRROR]]
# ROOT (default: a new directory under /var/tmp) is left for a look inside.
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
root=${1:-$(mktemp -d /var/tmp/zarvo-fresh-XXXXXX)}
# Its / as a system's is, open to every user (mktemp makes it root's alone):
# the tests run programs as other users too.
chmod 755 "$root"
mirror=${2:-http://deb.debian.org/debian}
jobs=${JOBS:-3}
tmux_socket=zarvo-fresh-$$

say() { echo "fresh-debian: $*"; }

unmount() {
  tmux -L "$tmux_socket" kill-server 2>/dev/null || true
  for place in dev/pts dev proc; do
    mountpoint -q "$root/$place" && umount -l "$root/$place"
  done
  return 0
}
trap unmount EXIT INT TERM

if [ ! -x "$root/usr/bin/git" ]; then
  say "debootstrap bookworm into $root"
  debootstrap --include=git bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -20 "$root.debootstrap.log"; exit 1; }
fi
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
rm -rf "$root/root/zarvo"
git clone -q "$here" "$root/root/zarvo"
say "checkout of $(git -C "$here" rev-parse --short HEAD) in /root/zarvo"

# Behind a TLS proxy the host names its certificate for node (npm fetches
# the tests' hjson); the fresh root gets the same, and nothing else.
extra_ca=""
if [ -n "${NODE_EXTRA_CA_CERTS:-}" ]; then
  cp "$NODE_EXTRA_CA_CERTS" "$root/root/extra-ca.crt"
  extra_ca=NODE_EXTRA_CA_CERTS=/root/extra-ca.crt
fi

# What a root login on the fresh system has: no locale, the system's PATH.
in_root() {
  echo "env -i HOME=/root TERM=${1} PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin $extra_ca" \
       "chroot $root /bin/sh -c 'cd /root/zarvo && $2'"
}

# At a terminal: tmux 80 x 25, its whole history kept as <log>.
at_terminal() {
  log=$1 command=$2 done_when=$3 timeout=$4
  tmux -L "$tmux_socket" -f /dev/null start-server \; set -g history-limit 100000 \; \
    new-session -d -x 80 -y 25 -s t "$(in_root screen "$command; echo EXIT-STATUS \$?; sleep 600")"
  waited=0
  until tmux -L "$tmux_socket" capture-pane -p -t t | grep -q "$done_when"; do
    sleep 5
    waited=$((waited + 5))
    if [ $waited -ge "$timeout" ]; then
      tmux -L "$tmux_socket" capture-pane -p -t t
      say "gave up waiting for '$done_when'"
      exit 1
    fi
  done
  tmux -L "$tmux_socket" capture-pane -p -S - -t t > "$root/root/$log"
}

say "./setup.sh demo without a terminal: it installs and builds, then says it needs one"
if sh -c "$(in_root dumb "./setup.sh demo")" </dev/null >"$root/root/demo-no-terminal.log" 2>&1 ||
   ! grep -q "the demo plays on a terminal" "$root/root/demo-no-terminal.log" ||
   [ ! -x "$root/root/zarvo/build/zarvo30" ]; then
  tail -20 "$root/root/demo-no-terminal.log"
  exit 1
fi
grep -E "installing with|the demo plays" "$root/root/demo-no-terminal.log"

say "./setup.sh demo at a terminal"
at_terminal demo.log "./setup.sh demo" "Quit to Board" 1800
tail -25 "$root/root/demo.log"
tmux -L "$tmux_socket" send-keys -t t q Enter
sleep 3
tmux -L "$tmux_socket" capture-pane -p -t t | grep -q "EXIT-STATUS 0" || { say "the demo did not end well"; exit 1; }
tmux -L "$tmux_socket" kill-server

say "./setup.sh test without a terminal"
sh -c "$(in_root dumb "./setup.sh test JOBS=$jobs")" </dev/null >"$root/root/test-no-terminal.log" 2>&1 ||
  { tail -40 "$root/root/test-no-terminal.log"; say "./setup.sh test failed without a terminal"; exit 1; }
grep -E "tests passed|installing with" "$root/root/test-no-terminal.log"

say "./setup.sh test at a terminal"
at_terminal test-terminal.log "./setup.sh test JOBS=$jobs" "EXIT-STATUS" 3600
grep -q "EXIT-STATUS 0" "$root/root/test-terminal.log" ||
  { tail -40 "$root/root/test-terminal.log"; say "./setup.sh test failed at a terminal"; exit 1; }
grep -E "tests passed" "$root/root/test-terminal.log"
say "both commands passed in $root"
