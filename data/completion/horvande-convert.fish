# fish completion for horvande-convert: its options, files after -f, and
# the installed zone names after --tz.

# The zone names under the zone folder: every file whose path starts with
# a capital (Asia/Tokyo, UTC, EST5EDT); the lowercase rest is data about
# zones (zone.tab, leapseconds) or copies of them (posix/, right/).
function __horvande_convert_zones
    set -l folder /usr/share/zoneinfo
    set -q TZDIR; and set folder $TZDIR
    test -d $folder; or return 0
    pushd $folder
    find . -mindepth 1 \( -type d -name '[a-z]*' -prune \) -o \( -type f -o -type l \) -print 2>/dev/null \
        | string replace -r -f '^\./([A-Z])' '$1'
    popd
end

complete -c horvande-convert -s h -l help -d 'Print the help and exit'
complete -c horvande-convert -s V -l version -d 'Print the version and exit'
complete -c horvande-convert -l to-value -d 'Print the value of each date instead'
complete -c horvande-convert -l strict -d 'Name what is not a whole value'
complete -c horvande-convert -l tz -x -a '(__horvande_convert_zones)' -d 'Use this zone for the run'
complete -c horvande-convert -s f -l file -r -F -d 'Read one value or date a line from FILE'
complete -c horvande-convert -l label -x -d 'Call standard input TEXT in messages'
complete -c horvande-convert -s t -l in-text -d 'Convert every value standing alone in the text'
complete -c horvande-convert -l digits -x -d 'Digit counts of a value standing alone: N or N-M'
complete -c horvande-convert -s k -l fields -x -d 'Convert the fields in LIST of each line'
complete -c horvande-convert -s d -l delimiter -x -d 'Part fields at each DELIM, one byte'
complete -c horvande-convert -s a -l annotate -d 'Keep what was picked, the answer beside it'
complete -c horvande-convert -l unit -x -a 's ms us ns auto' -d 'What a value counts'
complete -c horvande-convert -l iso -d 'Write dates in ISO 8601 form, with their offset'
complete -c horvande-convert -l format -x -d 'Write dates in a strftime form of your own'
complete -c horvande-convert -l json -d 'Convert the members of lines of JSON'
complete -c horvande-convert -l key -x -d 'With --json, only the members of these names'
