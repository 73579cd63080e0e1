#!/bin/sh
# Two builders of one commit make the same bytes: configures the preset
# PRESET (CMakePresets.json, warnings as errors) twice, builds the TARGETS
# in each (and runs cpack there with --pack), and compares the FILEs they
# made byte for byte. The first build is kept in WORK_DIR/PRESET/first/
# between runs, so that it builds only what changed, as this user with
# umask 0022, TZ=UTC and LANG=C.UTF-8. The second differs in all that one
# machine lets it: another folder, on a tmpfs (kept between runs in
# /dev/shm, or mounted anew each run where there is none and this user may
# mount one; else WORK_DIR/PRESET/second.build/), umask 0002, the time zone
# Pacific/Chatham (+12:45 or +13:45), the locale tr_TR.UTF-8 (made in
# WORK_DIR/PRESET/locale when it is not installed), and as the user nobody
# when run as root. A variation that cannot be had is named as skipped;
# GLIMBO_VARY (tmpfs umask tz lang user, all by default) takes fewer. A
# difference is named with the first member that differs (diffoscope).
#   reproducible.sh [--pack] PRESET WORK_DIR TARGETS FILE...
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
pack=""
[ "$1" = --pack ] && { pack=cpack; shift; }
PRESET="$1"
WORK="$2/$1"
TARGETS="$3"
shift 3
files="$*"
vary=" ${GLIMBO_VARY:-tmpfs umask tz lang user} "
varies() { case "$vary" in *" $1 "*) return 0 ;; esac; return 1; }
mkdir -p "$WORK"

mounted=""
end() {
    [ -z "$mounted" ] || umount "$mounted"
}
trap end EXIT
trap 'exit 1' INT TERM HUP

# build FOLDER LOG [COMMAND...]: configures, builds and packs in FOLDER, run
# through COMMAND (the second builder's user and environment).
build() {
    folder="$1"
    log="$2"
    shift 2
    mkdir -p "$folder"
    # shellcheck disable=SC2016
    "$@" sh -c 'cd "$1" && cmake --preset "$2" -B "$3" && cmake --build "$3" -j2 --target $4 &&
                { [ -z "$5" ] || (cd "$3" && $5); }' build "$SOURCE" "$PRESET" "$folder" "$TARGETS" "$pack" \
        >"$log" 2>&1 || { tail -n 40 "$log"; echo "FAIL: the build in $folder failed (log in $log)"; exit 1; }
}
first="$WORK/first"
build "$first" "$WORK/first.log" env TZ=UTC LANG=C.UTF-8 LC_ALL= sh -c 'umask 0022 && exec "$@"' umask

# The second builder.
second="$WORK/second.build"
said=""
if varies tmpfs; then
    shm="/dev/shm/glimbo-reproducible-$(printf '%s' "$WORK" | cksum | cut -d ' ' -f 1)"
    if [ "$(stat -f -c %T /dev/shm 2>/dev/null)" = tmpfs ] && mkdir -p "$shm"; then
        second="$shm/second"
    elif [ "$(id -u)" -eq 0 ] && mkdir -p "$WORK/tmpfs" && mount -t tmpfs -o mode=0755 glimbo "$WORK/tmpfs"; then
        mounted="$WORK/tmpfs"
        second="$mounted/second"
    else
        echo "skipped: a folder on a tmpfs (no /dev/shm, and no tmpfs may be mounted here)"
    fi
fi
[ "$second" = "$WORK/second.build" ] || said="$said, on a tmpfs"
umask_two=0022
varies umask && umask_two=0002 && said="$said, umask $umask_two"
tz=UTC
varies tz && tz=Pacific/Chatham && said="$said, TZ=$tz"
lang=C.UTF-8
locale_path=""
if varies lang; then
    # Turkish, whose letters sort and change case unlike English's, made
    # here from the system's locale sources where it is not installed.
    lang=tr_TR.UTF-8
    if ! locale -a 2>/dev/null | grep -qix 'tr_TR[.]utf-\?8'; then
        locale_path="$WORK/locale"
        mkdir -p "$locale_path"
        [ -d "$locale_path/$lang" ] || localedef -i tr_TR -f UTF-8 "$locale_path/$lang" >/dev/null 2>&1 ||
            { lang=C.UTF-8; locale_path=""; echo "skipped: another locale (tr_TR is not installed, and localedef cannot make it)"; }
    fi
    [ "$lang" = C.UTF-8 ] || said="$said, LANG=$lang"
fi
as_user=""
if varies user; then
    if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null 2>&1; then
        # Its home holds the project's cache as this user made it (its SDL
        # builds), linked, not copied; git reads the tree of another owner.
        home="$WORK/home"
        rm -rf "$home"
        mkdir -p "$home/.cache" "$second"
        cache="${XDG_CACHE_HOME:-$HOME/.cache}/glimbo"
        [ ! -d "$cache" ] || cp -al "$cache" "$home/.cache/glimbo" 2>/dev/null || cp -a "$cache" "$home/.cache/glimbo"
        chown nobody "$home" "$home/.cache"
        chown -R nobody "$second"
        as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=$home XDG_CACHE_HOME=$home/.cache"
        said="$said, as nobody"
    else
        echo "skipped: another user (only root may build as one, through setpriv)"
    fi
fi
# shellcheck disable=SC2086
build "$second" "$WORK/second.log" $as_user env TZ="$tz" LANG="$lang" LC_ALL= LOCPATH="$locale_path" sh -c "umask $umask_two && exec \"\$@\"" umask

# differs FILE: says how FILE differs between the two builds, naming its
# first differing member.
differs() {
    echo "FAIL: $1 differs between the two builds ($(wc -c <"$first/$1") and $(wc -c <"$second/$1") bytes)"
    if command -v diffoscope >/dev/null 2>&1; then
        diffoscope --text "$WORK/$(basename "$1").diff" "$first/$1" "$second/$1" >/dev/null 2>&1
        member=$(grep -m 1 -E '^[│ ]*├── ' "$WORK/$(basename "$1").diff" | sed 's/^[│ ]*├── //')
        echo "  first differing member: ${member:-the file's own bytes} (whole comparison: $WORK/$(basename "$1").diff)"
        head -n 30 "$WORK/$(basename "$1").diff"
    else
        cmp -l "$first/$1" "$second/$1" 2>&1 | head -n 5
    fi
}
differences=0
compared=0
for pattern in $files; do
    found=$(cd "$first" && find $pattern -type f 2>/dev/null | LC_ALL=C sort)
    [ -n "$found" ] || { echo "FAIL: the build made no $pattern"; exit 1; }
    [ "$found" = "$(cd "$second" && find $pattern -type f 2>/dev/null | LC_ALL=C sort)" ] ||
        { echo "FAIL: the two builds made different files as $pattern"; differences=$((differences + 1)); }
    for file in $found; do
        compared=$((compared + 1))
        cmp -s "$first/$file" "$second/$file" && continue
        differences=$((differences + 1))
        differs "$file"
    done
done
[ "$differences" -eq 0 ] || exit 1
echo "reproducible: $files, $compared files the same from two builders (another folder$said)"
