#!/bin/sh
# Two builds of one commit make the same bytes: configures the preset PRESET
# (CMakePresets.json, warnings as errors) in two folders of WORK_DIR
# (PRESET/first/ and PRESET/second.build/, kept between runs, so that a
# later run builds only what changed), builds the TARGETS there (and runs
# cpack in each with --pack), and compares the FILEs they made byte for
# byte; a difference is named, with the listings of the two files where
# they are archives.
#   reproducible.sh [--pack] PRESET WORK_DIR TARGETS FILE...
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
pack=""
[ "$1" = --pack ] && { pack=cpack; shift; }
PRESET="$1"
WORK="$2"
TARGETS="$3"
shift 3
files="$*"

# build FOLDER: configures and builds there, its log in FOLDER.log.
build() {
    folder="$1"
    mkdir -p "$folder"
    {
        (cd "$SOURCE" && cmake --preset "$PRESET" -B "$folder") &&
            # shellcheck disable=SC2086
            cmake --build "$folder" -j2 --target $TARGETS &&
            { [ -z "$pack" ] || (cd "$folder" && $pack); }
    } >"$folder.log" 2>&1 || { tail -n 40 "$folder.log"; echo "FAIL: the build in $folder failed (log in $folder.log)"; exit 1; }
}
first="$WORK/$PRESET/first"
second="$WORK/$PRESET/second.build"
build "$first"
build "$second"

# listing FILE: what an archive holds, with each member's size and time.
listing() {
    case "$1" in
    *.deb) dpkg-deb -c "$1"; dpkg-deb -I "$1" ;;
    *.zip) cmake -E tar tvf "$1" ;;
    esac
}
differences=0
compared=0
for pattern in $files; do
    found=$(cd "$first" && find $pattern -type f 2>/dev/null | sort)
    [ -n "$found" ] || { echo "FAIL: the build made no $pattern"; exit 1; }
    [ "$found" = "$(cd "$second" && find $pattern -type f 2>/dev/null | sort)" ] ||
        { echo "FAIL: the two builds made different files as $pattern"; differences=$((differences + 1)); }
    for file in $found; do
        compared=$((compared + 1))
        cmp -s "$first/$file" "$second/$file" && continue
        differences=$((differences + 1))
        echo "FAIL: $file differs between the two builds ($(wc -c <"$first/$file") and" \
            "$(wc -c <"$second/$file" 2>/dev/null) bytes); first differing bytes (offset, octal):"
        cmp -l "$first/$file" "$second/$file" 2>&1 | head -n 5
        listing "$first/$file" >"$first.list" 2>&1
        listing "$second/$file" >"$second.list" 2>&1
        diff "$first.list" "$second.list"
    done
done
[ "$differences" -eq 0 ] || exit 1
echo "reproducible: $files, $compared files the same in two builds"
