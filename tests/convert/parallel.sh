#!/usr/bin/env bash
# horvande-convert under GNU parallel: a file cut into pieces at line ends
# (--pipepart), each piece converted by a program of its own on every core,
# the outputs kept in the pieces' order (-k), gives the single run's bytes;
# and each piece's messages name it through --label. Then the same pieces
# over ssh (-S), to an ssh server of the test's own on the loopback
# address, started and stopped here, as another host would take them.
#   bash tests/convert/parallel.sh PATH/TO/horvande-convert
set -euo pipefail
tool=$(realpath "$1")
work=$(mktemp -d)
sshd_pid=
cleanup() {
  [ -z "$sshd_pid" ] || kill "$sshd_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# 200,000 lines of a log: values, dates and a refused value every 1,000th.
awk 'BEGIN {
  for (i = 1; i <= 200000; i++) {
    if (i % 1000 == 0) print "host=web" i % 7 " t=9999999999 id=" i
    else print "host=web" i % 7 " t=" 1000000000 + i * 37 " port=" 40000 + i % 997
  }
}' >"$work/log"
awk 'BEGIN { for (i = 1; i <= 200000; i++) print (i % 1000 == 0 ? "x" : -2147483648 + i * 21474) }' \
  >"$work/values"

# Each mode: the single run, then parallel's, in pieces of 256 KiB, with
# any other options for parallel in "$@" after the program.
compare() {
  local input=$1 options=$2
  shift 2
  # shellcheck disable=SC2086 # the options are words
  "$tool" --tz JST-9 --strict $options <"$work/$input" >"$work/single" 2>"$work/single-err" ||
    true
  # shellcheck disable=SC2086
  parallel --will-cite "$@" --pipepart -a "$work/$input" --block 256k -k \
    "$tool" --tz JST-9 --strict $options "--label='piece {#}'" >"$work/pieces" \
    2>"$work/pieces-err" || true
  cmp -s "$work/single" "$work/pieces" || fail "$options: parallel's output is not the single run's"
  pieces=$(grep -c "^horvande-convert: 'piece [0-9]*', line [0-9]*" "$work/pieces-err" || true)
  single=$(grep -c "^horvande-convert: standard input, line" "$work/single-err" || true)
  [ "$single" -eq 200 ] || fail "$options: the single run named $single lines, not 200"
  [ "$pieces" -eq "$single" ] || fail "$options: the pieces named $pieces lines, not $single"
  [ "$(grep -o "'piece [0-9]*'" "$work/pieces-err" | sort -u | wc -l)" -gt 1 ] ||
    fail "$options: every message names one piece"
}

compare log -t
compare log "-t --iso"
compare values ""
echo "ok: parallel's pieces give the single run's output, and name themselves"

# Over ssh: a server of the test's own, on a free port of the loopback
# address, that takes this key alone; two jobs at a time on it.
if [ ! -x /usr/sbin/sshd ]; then
  # CI installs it; installing it elsewhere starts a server of the system's.
  [ "${CI:-}" != true ] || fail "no /usr/sbin/sshd in CI"
  echo "skipped over ssh: no /usr/sbin/sshd (openssh-server; CI installs it)"
  exit 0
fi
if [ ! -d /run/sshd ]; then
  # sshd's privilege separation folder, which only root can make.
  [ "$(id -u)" = 0 ] || { echo "skipped over ssh: no /run/sshd, and only root can make it"; exit 0; }
  mkdir -p /run/sshd
fi
ssh_dir=$work/ssh
mkdir -m 700 "$ssh_dir"
ssh-keygen -q -t ed25519 -N '' -f "$ssh_dir/host"
ssh-keygen -q -t ed25519 -N '' -f "$ssh_dir/user"
cp "$ssh_dir/user.pub" "$ssh_dir/authorized_keys"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$ssh_dir/config" <<CONFIG
Port $port
ListenAddress 127.0.0.1
HostKey $ssh_dir/host
AuthorizedKeysFile $ssh_dir/authorized_keys
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
PermitRootLogin prohibit-password
StrictModes no
PidFile $ssh_dir/pid
CONFIG
/usr/sbin/sshd -f "$ssh_dir/config" -D -e 2>"$ssh_dir/log" &
sshd_pid=$!
ssh_command="ssh -p $port -i $ssh_dir/user -o BatchMode=yes -o StrictHostKeyChecking=no"
ssh_command+=" -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR"
for ((try = 0; try < 50; try++)); do
  $ssh_command 127.0.0.1 true 2>/dev/null && break
  sleep 0.1
done
$ssh_command 127.0.0.1 true || { cat "$ssh_dir/log" >&2; fail "the test's ssh server did not answer"; }
compare log -t --ssh "$ssh_command" -S 2/127.0.0.1
compare values "" --ssh "$ssh_command" -S 2/127.0.0.1
grep -q "Accepted publickey" "$ssh_dir/log" || fail "no job went over ssh"
echo "ok: the same over ssh, to a server on 127.0.0.1"
