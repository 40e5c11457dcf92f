# bash completion for horvande-convert: its options, files after -f, and
# the installed zone names after --tz.

# The zone names under the zone folder: every file whose path starts with
# a capital (Asia/Tokyo, UTC, EST5EDT); the lowercase rest is data about
# zones (zone.tab, leapseconds) or copies of them (posix/, right/).
_horvande_convert_zones() {
  local folder=${TZDIR:-/usr/share/zoneinfo}
  [ -d "$folder" ] || return 0
  (cd "$folder" && find . -mindepth 1 \( -type d -name '[a-z]*' -prune \) -o \
    \( -type f -o -type l \) -print) 2>/dev/null | sed -n 's#^\./\([A-Z]\)#\1#p'
}

_horvande_convert() {
  local cur prev words cword
  _init_completion -s || return
  case $prev in
    --tz)
      mapfile -t COMPREPLY < <(compgen -W "$(_horvande_convert_zones)" -- "$cur")
      return
      ;;
    -f | --file)
      _filedir
      return
      ;;
    -k | --fields | -d | --delimiter | --digits)
      return
      ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '--help --version --to-value --strict --tz=
      --file= --in-text --digits= --fields= --delimiter= --annotate -h -V -f -t -k -d -a' \
      -- "$cur")
    # Outside a completion (a test calling it) there is no option to set.
    [[ ${COMPREPLY-} == *= ]] && { compopt -o nospace 2>/dev/null || true; }
  fi
}
complete -F _horvande_convert horvande-convert
