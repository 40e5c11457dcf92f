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
    -k | --fields | -d | --delimiter | --digits | --label | --format | --key)
      return
      ;;
    --unit)
      mapfile -t COMPREPLY < <(compgen -W 's ms us ns auto' -- "$cur")
      return
      ;;
  esac
  # What the words before this one rule out: after --, options; after
  # --in-text, the fields' options, and after a field list, the text's.
  local word options='--help --version --to-value --strict --tz= --file= --label= --annotate --unit= --iso --format= --json --key= -h -V -f -a'
  local inText= fields= i
  for ((i = 1; i < cword; i++)); do
    word=${words[i]}
    [[ $word == -- ]] && return
    case $word in
      --in-text | --digits | --digits=*) inText=1 ;;
      --fields | --fields=* | --delimiter | --delimiter=*) fields=1 ;;
      --*) ;;
      -*)
        # Short options run together (-ta): each letter until one that
        # takes the rest of the word as its argument.
        local letters=${word#-} k
        for ((k = 0; k < ${#letters}; k++)); do
          case ${letters:k:1} in
            t) inText=1 ;;
            k | d) fields=1 && break ;;
            f) break ;;
          esac
        done
        ;;
    esac
  done
  [[ $fields ]] || options+=' --in-text --digits= -t'
  [[ $inText ]] || options+=' --fields= --delimiter= -k -d'
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    # Outside a completion (a test calling it) there is no option to set.
    [[ ${COMPREPLY-} == *= ]] && { compopt -o nospace 2>/dev/null || true; }
  fi
}
complete -F _horvande_convert horvande-convert
