#!/bin/sh
# The real program's files and effects under a virtual X server:
#  1. from a folder deeper than 255 characters, the effects are heard (SDL's
#     disk audio driver records them) and a save keeps the permissions and
#     the group the player gave GLIMBO.CFG;
#  2. a start sound of 15 MB holds Start for a few seconds, not for the
#     five minutes it lasts;
#  3. with no audio device, nothing is written on stderr, neither at start
#     nor when a later effect looks for a device again;
#  4. with a sound server that takes the connection and never answers (the
#     device's open never returns), a save is whole and the game ends
#     within 2 s of the close.
#   real_files_and_sounds.sh GLIMBO X11_PROBE
GLIMBO="$1"
PROBE="$2"
BUILD=$(dirname "$GLIMBO")
. "$(dirname "$0")/real_program.sh"
start_virtual_display

# A copy of the game with its effect files beside it, in folder $1.
place_game() {
    mkdir -p "$1"
    cp "$GLIMBO" "$1/glimbo"
    copy_effects "$BUILD" "$1"
}

# Starts $1/glimbo with the environment in the rest of the arguments and
# waits for its main screen; game is its process.
start_game() {
    folder="$1"
    shift
    env "$@" $GLIMBO_EMULATOR "$folder/glimbo" >"$work/out.log" 2>"$work/err.log" &
    game=$!
    wait_for_game_window "$PROBE"
    [ -n "$position" ] || fail "no window named Glimbo appeared ($folder)"
    set -- $position
    x=$1
    y=$2
    wait_for_background "$PROBE" $((x + 5)) $((y + 5))
    window=$(xdotool search --name '^Glimbo$' | head -1)
}

key() {
    xdotool key --window "$window" "$1"
}

# 1. A deep folder: folders of 60 characters, over 300 in all before the name.
deep="$work"
while [ ${#deep} -lt 300 ]; do
    deep="$deep/$(printf '%060d' 0 | tr 0 d)"
done
place_game "$deep"
head -c 1000 /dev/zero >"$deep/GLIMBO.CFG"
chmod 600 "$deep/GLIMBO.CFG"
# A group of the player's other than the one new files get.
group=""
if [ "$(id -u)" = 0 ]; then
    group=60
else
    for g in $(id -G); do [ "$g" != "$(id -g)" ] && { group=$g; break; }; done
fi
[ -n "$group" ] && chgrp "$group" "$deep/GLIMBO.CFG"
start_game "$deep" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/heard.raw"
# The bytes the disk driver has recorded that are not silence.
heard() {
    tr -d '\000' <"$work/heard.raw" 2>/dev/null | wc -c
}
# first_byte FILE: the first byte of FILE, as a number.
first_byte() {
    od -An -tu1 -N1 "$1" 2>/dev/null | tr -d ' '
}
heard_start() { [ "$(heard)" -gt 1000 ]; }
saved() { [ "$(first_byte "$1")" = "$2" ]; }
wait_until 10 heard_start
key l
wait_until 10 level_box_shown "$PROBE" "$x" "$y"
key 5
wait_until 10 saved "$deep/GLIMBO.CFG" 8
end_game "$PROBE"
[ ${#deep} -gt 255 ] || fail "the folder is only ${#deep} characters deep"
[ -f "$deep/SOUNDS/glimbo.wav" ] || fail "the effects were not moved into SOUNDS"
[ "$(heard)" -gt 1000 ] || fail "nothing was heard from a folder ${#deep} characters deep"
[ "$(first_byte "$deep/GLIMBO.CFG")" = 8 ] || fail "level 5 was not saved"
[ "$(stat -c %a "$deep/GLIMBO.CFG")" = 600 ] || fail "the saved file has mode $(stat -c %a "$deep/GLIMBO.CFG"), not 600"
if [ -n "$group" ]; then
    [ "$(stat -c %g "$deep/GLIMBO.CFG")" = "$group" ] || fail "the saved file lost its group $group"
else
    echo "skipped the group check: this user belongs to no second group"
fi

# 2. A start sound of 15 MB: 340 s at 22050 Hz, 16 bits, mono.
long="$work/long"
place_game "$long"
mkdir -p "$long/SOUNDS"
bytes=15000000
le32() {
    for shift in 0 8 16 24; do
        printf "\\$(printf %03o $((($1 >> shift) & 255)))"
    done
}
{
    printf 'RIFF'
    le32 $((bytes + 36))
    printf 'WAVEfmt \020\000\000\000\001\000\001\000'
    le32 22050
    le32 44100
    printf '\002\000\020\000data'
    le32 $bytes
    head -c $bytes /dev/zero
} >"$long/SOUNDS/new_game.wav"
rm -f "$long/new_game.wav"
start_game "$long" SDL_AUDIODRIVER=dummy
# The board of level 1 as it stands solved; the scramble changes it.
board() {
    "$PROBE" grab $((x + 300)) $((y + 130)) 180 180 1 "$work/$1.png"
}
board solved
key s
started=$(date +%s)
for i in $(seq 300); do
    board now
    cmp -s "$work/solved.png" "$work/now.png" || break
    sleep 0.1
done
waited=$(($(date +%s) - started))
cmp -s "$work/solved.png" "$work/now.png" && fail "the scramble had not begun $waited s after Start"
echo "Start with a 340 s start sound: the scramble began within $waited s"
end_game "$PROBE"

# 3. No audio device: ALSA asked for a card that does not exist, and an
# effect after the retry time (3 s) looks again.
quiet="$work/quiet"
place_game "$quiet"
start_game "$quiet" SDL_AUDIODRIVER=alsa ALSA_CARD=glimbo-no-such-card
sleep 3.5
key d
sleep 0.5
key Return
sleep 0.3
end_game "$PROBE"
[ -s "$work/err.log" ] && { cat "$work/err.log"; fail "with no audio device the program wrote on stderr"; }

# 4. A sound server that hangs: a socket that takes every connection and
# never says a word, as PulseAudio's; it notes that it was asked.
hang="$work/hang"
place_game "$hang"
perl -MSocket -e '
    my ($path, $asked) = @ARGV;
    socket(my $server, PF_UNIX, SOCK_STREAM, 0) or die "socket: $!";
    bind($server, pack_sockaddr_un($path)) or die "bind: $!";
    listen($server, 16) or die "listen: $!";
    my @taken;
    while (accept(my $client, $server)) {
        push @taken, $client;
        open(my $note, ">", $asked) and close($note);
    }' "$work/pulse.socket" "$work/asked" &
helper=$!
for i in $(seq 250); do [ -S "$work/pulse.socket" ] && break; sleep 0.02; done
start_game "$hang" SDL_AUDIODRIVER=pulseaudio PULSE_SERVER="unix:$work/pulse.socket"
# Level 2 chosen: a save while the device is still being opened.
asked() { [ -f "$work/asked" ]; }
key l
wait_until 10 level_box_shown "$PROBE" "$x" "$y"
key 2
wait_until 10 saved "$hang/GLIMBO.CFG" 5
wait_until 10 asked
[ -f "$work/asked" ] || fail "the game never asked the sound server for its device"
"$PROBE" close Glimbo || fail "could not ask the window to close (hanging sound server)"
wait_for_end 20 "within 2 s of the close while its sound server hangs"
[ "$(od -An -tu1 -N1 "$hang/GLIMBO.CFG" | tr -d ' ')" = 5 ] && [ "$(wc -c <"$hang/GLIMBO.CFG")" = 1000 ] ||
    fail "the level saved while the sound server hung is not in a whole GLIMBO.CFG"
echo "a hanging sound server: the game ended within 2 s of the close"

echo "real files and sounds: all checks passed"
