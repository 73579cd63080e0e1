#!/bin/sh
# Two builds of one commit make the same bytes: builds an artefact in two
# folders of WORK_DIR (first/ and second.build/, kept between runs, so that a
# later run builds only what changed) and compares what they made byte for
# byte; a difference is named, with the listings of the two files where
# they are archives.
#   reproducible.sh ARTEFACT SOURCE_DIR WORK_DIR [CONFIGURE_ARGUMENT...]
# The configure arguments are those of the build the test belongs to (the
# toolchain, SDL's prefix, the generators).
ARTEFACT="$1"
SOURCE="$2"
WORK="$3"
shift 3

# artefact   pair of builds (its two folders), configured with, built targets,
#            packed by, files compared
case "$ARTEFACT" in
deb)
    pair=package
    configure="cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLIMBO_INSTALLED=ON -DCMAKE_INSTALL_PREFIX=/usr
               -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON"
    targets="glimbo glimbo_install_files" pack="cpack -G DEB" files="glimbo_*.deb" ;;
exe | zip | installer)
    # One pair of Windows builds makes all three.
    pair=windows configure=cmake targets=glimbo_windows_packages pack=""
    case "$ARTEFACT" in
    exe) files="portable/glimbo.exe installed/glimbo.exe" ;;
    zip) files="glimbo-*-windows-x64.zip" ;;
    installer) files="glimbo-*-setup.exe" ;;
    esac ;;
site)
    # Debian's emcc finds its node modules only through NODE_PATH.
    NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
    export NODE_PATH
    pair=site configure="emcmake cmake" targets=glimbo_site pack="" files=site ;;
*) echo "reproducible.sh: no artefact $ARTEFACT" >&2; exit 2 ;;
esac

# build FOLDER: configures and builds the artefact there, its log in FOLDER.log.
build() {
    folder="$1"
    shift
    mkdir -p "$folder"
    {
        $configure -S "$SOURCE" -B "$folder" "$@" &&
            cmake --build "$folder" -j2 --target $targets &&
            { [ -z "$pack" ] || (cd "$folder" && $pack); }
    } >"$folder.log" 2>&1 || { tail -n 40 "$folder.log"; echo "FAIL: the build in $folder failed (log in $folder.log)"; exit 1; }
}
first="$WORK/$pair/first"
second="$WORK/$pair/second.build"
build "$first" "$@"
build "$second" "$@"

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
echo "reproducible: $ARTEFACT, $compared files the same in two builds"
