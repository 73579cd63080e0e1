#!/bin/sh
# The archive a player downloads, played where no SDL is installed: a
# minimal Debian root (minbase, with the X client libraries and nothing of
# SDL), made once below ROOT_CACHE; the archive unpacked inside it, and the
# game started there by chroot under a virtual X server whose socket is
# bound in (and /proc, which it finds its own folder by). Its main screen is
# the native build's byte for byte, a level chosen is saved beside it, and the start's chime is read from its SOUNDS
# and played (into SDL's disk driver). chroot and the bind mount need root:
# another user's run says that it skipped.
#   archive_test.sh ARCHIVE NATIVE_GLIMBO X11_PROBE ROOT_CACHE
ARCHIVE="$1"
NATIVE="$2"
PROBE="$3"
CACHE="$4"
. "$(dirname "$0")/real_program.sh"
if [ "$(id -u)" -ne 0 ] || ! unshare --mount true 2>/dev/null; then
    echo "SKIPPED: the archive's test needs root, for chroot and a mount namespace of its own"
    exit 0
fi
root=$("$(dirname "$0")/../tools/debian_root.sh" "$CACHE" "$(dpkg --print-architecture)" minbase libx11-6 libxext6) ||
    fail "could not make the minimal root"
[ -z "$(find "$root" -name 'libSDL2*' | head -n 1)" ] || fail "the minimal root holds SDL"
home=$(mktemp -d "$root/tmp/player.XXXXXX")
trap 'rm -rf "$home"; end_test' EXIT

name=$(basename "$ARCHIVE" .tar.gz)
tar -xzf "$ARCHIVE" -C "$home" || fail "could not unpack $ARCHIVE"
[ "$(ls -A "$home")" = "$name" ] || fail "the archive does not unpack into one folder $name: $(ls -A "$home")"
folder="$home/$name"
listing=$(cd "$folder" && ls -A | tr '\n' ' ')
[ "$listing" = "LICENSE README SOUNDS glimbo " ] || note_failure "the archive holds '$listing'"
[ "$(ls "$folder/SOUNDS" | wc -l)" = 6 ] || note_failure "SOUNDS does not hold the six effects"
grep -q "GNU C library [0-9][0-9.]* or later" "$folder/README" && grep -q "GLIMBO.CFG" "$folder/README" ||
    note_failure "the README names no C library or no GLIMBO.CFG"

start_virtual_display
# The native build's main screen, to compare with.
grab_native_main_screen "$NATIVE" "$PROBE" "$work/native.png"

# The game inside the root, as its only user.
inside="${folder#"$root"}"
mkdir -p "$root/tmp/.X11-unix"
unshare --mount sh -c 'mount --bind /tmp/.X11-unix "$1/tmp/.X11-unix" && mount -t proc proc "$1/proc" &&
    exec chroot "$1" env -i DISPLAY="$2" HOME=/tmp SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$3/audio.raw" "$3/glimbo"' \
    sh "$root" "$DISPLAY" "$inside" >"$work/game.log" 2>&1 &
game=$!
wait_for_game_window "$PROBE"
[ "$position" = "192 144" ] || fail "no window at 192 144 (found: '$position'); $(cat "$work/game.log")"
wait_for_background "$PROBE" $((192 + 5)) $((144 + 5))
sleep 0.2
"$PROBE" grab 192 144 640 480 1 "$work/archive.png" || fail "could not read the screen"
cmp -s "$work/native.png" "$work/archive.png" || note_failure "the main screen differs from the native build's"
xdotool key l
sleep 0.5
xdotool key 5
for i in $(seq 50); do [ -f "$folder/GLIMBO.CFG" ] && break; sleep 0.1; done
end_game "$PROBE"
[ "$(stat -c %s "$folder/GLIMBO.CFG" 2>/dev/null)" = 1000 ] || fail "no 1000-byte GLIMBO.CFG beside the game; $(cat "$work/game.log")"
[ "$(od -An -tu1 -N1 "$folder/GLIMBO.CFG" | tr -d ' ')" = 8 ] || note_failure "GLIMBO.CFG does not hold level 5 (board size 8)"
[ -e "$root/GLIMBO.CFG" ] || [ -e "$root/SOUNDS" ] && note_failure "the game wrote into the root's top folder"
[ -n "$(tr -d '\000' <"$folder/audio.raw" 2>/dev/null | head -c 1)" ] || note_failure "no effect was played"
# Nothing on stderr but what SDL's disk driver says of itself.
reported=$(grep -v "SDL disk i/o audio driver\|Writing to file " "$work/game.log")
[ -z "$reported" ] || note_failure "the game reported: $reported"
finish "archive: unpacked in a minimal root without SDL, played there, level 5 saved beside the game"
