#!/usr/bin/env bash
# horvande-convert's shell completion as a person meets it, in bash, zsh and
# fish: the options, and the installed zone names after --tz (and only
# zones: not posix/, right/ or zone.tab).
#   completion.sh COMPLETION-FOLDER
set -euo pipefail
folder=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A zone folder as tzdata lays it out, in small.
zones=$work/zoneinfo
mkdir -p "$zones/Asia" "$zones/posix/Asia" "$zones/right"
for zone in Asia/Tokyo Asia/Tomsk UTC posix/Asia/Tokyo right/UTC zone.tab leapseconds; do
  printf 'TZif' >"$zones/$zone"
done
ln -s Asia/Tokyo "$zones/Japan"

# bash, through bash-completion as an interactive shell loads it.
bash_offers() {
  TZDIR=$zones bash -c '
    . /usr/share/bash-completion/bash_completion
    . "$1/horvande-convert.bash"
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    _horvande_convert horvande-convert "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort' bash "$folder" "$@"
}
[ "$(bash_offers horvande-convert --tz Asia/To)" = $'Asia/Tokyo\nAsia/Tomsk' ] ||
  fail "bash: zones after --tz: $(bash_offers horvande-convert --tz Asia/To)"
[ "$(bash_offers horvande-convert --tz J)" = Japan ] || fail "bash: a zone that is a link"
[ -z "$(bash_offers horvande-convert --tz posix)" ] || fail "bash: posix/ offered as a zone"
[ -z "$(bash_offers horvande-convert --tz z)" ] || fail "bash: zone.tab offered as a zone"
[ "$(bash_offers horvande-convert --in)" = --in-text ] || fail "bash: --in"
[ "$(bash_offers horvande-convert --fi)" = $'--fields=\n--file=' ] || fail "bash: --fi"
# What the words before rule out: the fields' options after -t, the text's
# after a field list, every option after --.
[ "$(bash_offers horvande-convert -t --fi)" = --file= ] || fail "bash: --fi after -t"
[ "$(bash_offers horvande-convert -ta -)" = "$(bash_offers horvande-convert -t -)" ] ||
  fail "bash: -ta is -t"
bash_offers horvande-convert -t - | grep -qx -- -k && fail "bash: -k after -t"
bash_offers horvande-convert -k1 - | grep -qxE -- '-t|--digits=|--in-text' && fail "bash: -t after -k1"
bash_offers horvande-convert -d, -k 2 --d | grep -qx -- --delimiter= || fail "bash: --d after -k 2"
[ -z "$(bash_offers horvande-convert -- --)" ] || fail "bash: options after --"
bash_offers horvande-convert - | grep -qx -- --annotate || fail "bash: -"
touch "$work/values.txt"
[ "$(cd "$work" && bash_offers horvande-convert -f val)" = values.txt ] || fail "bash: -f FILE"

# fish, whose own complete -C says what a tab would offer.
fish_offers() {
  TZDIR=$zones fish --no-config -c "source $folder/horvande-convert.fish; complete -C '$1'" |
    cut -f1 | sort
}
[ "$(fish_offers 'horvande-convert --tz Asia/To')" = $'Asia/Tokyo\nAsia/Tomsk' ] ||
  fail "fish: zones after --tz: $(fish_offers 'horvande-convert --tz Asia/To')"
[ -z "$(fish_offers 'horvande-convert --tz posix')" ] || fail "fish: posix/ offered as a zone"
[ "$(fish_offers 'horvande-convert --in')" = --in-text ] || fail "fish: --in"
fish_offers 'horvande-convert --' | grep -qx -- --annotate || fail "fish: --"

# zsh, typed into an interactive shell on a terminal: a tab completes the
# line, which the shell then prints.
cat >"$work/completes.zsh" <<'ZSH'
zmodload zsh/zpty
zpty z zsh -f -i
zpty -w z "PS1='> '; fpath=($1 \$fpath); autoload -U compinit; compinit -u -D; bindkey -e"
zpty -w -n z "$2"$'\t'
zpty -w -n z $'\C-aprint -r -- COMPLETED: \n'
all=
for i in {1..100}; do
  while zpty -r -t z chunk; do all+=$chunk; done
  [[ ${all//$'\r'/} == *$'\n'COMPLETED:*$'\n'* ]] && break
  sleep 0.1
done
zpty -d z
all=${all//$'\r'/}
line=${${all#*$'\n'COMPLETED: }%%$'\n'*}
print -r -- "${line%% #}"
ZSH
zsh_completes() { TZDIR=$zones zsh -f "$work/completes.zsh" "$folder" "$1"; }
for typed in --tz=Asia/Toky:--tz=Asia/Tokyo '--tz Ja:--tz Japan' --in-t:--in-text \
  --anno:--annotate '-k1 --del:-k1 --delimiter' '-t --fie:-t --fie' '-k1 --dig:-k1 --dig'; do
  got=$(zsh_completes "horvande-convert ${typed%%:*}")
  [ "$got" = "horvande-convert ${typed#*:}" ] || fail "zsh: ${typed%%:*} gave '$got'"
done

# The real zone folder: a zone every system has.
[ "$(TZDIR= bash_offers horvande-convert --tz Asia/Tok)" = Asia/Tokyo ] 2>/dev/null ||
  [ ! -d /usr/share/zoneinfo/Asia ] || fail "bash: the installed zones"
echo "ok"
