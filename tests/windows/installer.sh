#!/bin/sh
# The installer under Wine: a silent install puts the game into Program
# Files\Glimbo with its shortcut and its entry among the installed programs;
# the installed game saves into %APPDATA%\Glimbo and writes nothing where it
# was installed; a silent uninstall removes the program and keeps the save.
#   installer.sh INSTALLER X11_PROBE WINE_PREFIX VERSION
INSTALLER="$1"
PROBE="$2"
. "$(dirname "$0")/../real_program.sh"
. "$(dirname "$0")/wine.sh"
use_own_wine "$3"
drive="$WINEPREFIX/drive_c"
folder="$drive/Program Files/Glimbo"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Glimbo.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Glimbo'
rm -rf "$folder" "$drive"/users/*/AppData/Roaming/Glimbo

# A new prefix's first program sets up the display side: give it one.
start_virtual_display
start_window_manager

# The installer does its work in its own process: done when it returns.
wine "$INSTALLER" /S >"$work/install.log" 2>&1 || fail "the silent install ended with status $?"
for file in glimbo.exe uninstall.exe LICENSE.txt README.txt SOUNDS/glimbo.wav SOUNDS/change.wav SOUNDS/new_game.wav \
    SOUNDS/slide.wav SOUNDS/score.wav SOUNDS/end_game.wav; do
    [ -f "$folder/$file" ] || note_failure "the install left no $file in Program Files\\Glimbo"
done
[ -f "$shortcut" ] || note_failure "no Start-menu shortcut"
wine reg query "$key" >"$work/entry.log" 2>&1 || note_failure "no entry among the installed programs"
for value in DisplayName DisplayVersion Publisher DisplayIcon UninstallString EstimatedSize; do
    tr -d '\r' <"$work/entry.log" | grep -q "^ *$value " || note_failure "the entry has no $value"
done
tr -d '\r' <"$work/entry.log" | grep -q "DisplayVersion[[:space:]]*REG_SZ[[:space:]]*$4$" || note_failure "the entry's version is not $4"
# The size the entry shows is what the folder holds, in KiB.
shown=$(tr -d '\r' <"$work/entry.log" | sed -n 's/^ *EstimatedSize *REG_DWORD *//p')
held=$(find "$folder" -type f -printf '%s\n' | awk '{ bytes += $1 } END { print int(bytes / 1024) }')
[ -n "$shown" ] && [ $((shown)) -ge $((held - 1)) ] && [ $((shown)) -le $((held + 1)) ] ||
    note_failure "the entry shows $((shown)) KiB installed; the folder holds $held KiB"

# The installed game: level 5 chosen, saved into the roaming folder.
(cd "$folder" && find . -exec stat -c '%n %s %Y' {} + | sort) >"$work/before.txt"
start_under_wine "$folder/glimbo.exe" "$work/game.log" "$PROBE"
xdotool search --name '^Glimbo$' windowactivate --sync >/dev/null 2>&1
xdotool key l
wait_until 20 level_box_shown "$PROBE" ${position% *} ${position#* } || fail "l showed no level box"
xdotool key 5
find_saved() { saved=$(ls "$drive"/users/*/AppData/Roaming/Glimbo/GLIMBO.CFG 2>/dev/null); }
wait_until 20 find_saved
[ -n "$saved" ] || fail "the installed game saved nothing into %APPDATA%\\Glimbo"
[ "$(stat -c %s "$saved")" = 1000 ] || note_failure "GLIMBO.CFG in %APPDATA%\\Glimbo is not 1000 bytes"
quit_with_q
(cd "$folder" && find . -exec stat -c '%n %s %Y' {} + | sort) >"$work/after.txt"
cmp -s "$work/before.txt" "$work/after.txt" || note_failure "the installed game wrote into Program Files\\Glimbo:
$(diff "$work/before.txt" "$work/after.txt")"

# The uninstaller runs from a copy of itself and returns at once; the copy
# removes the folder and then, last, the entry among the installed programs.
wine "$folder/uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the silent uninstall ended with status $?"
folder_gone() { [ ! -e "$folder" ]; }
entry_gone() { ! wine reg query "$key" >/dev/null 2>&1; }
wait_until 30 folder_gone && wait_until 30 entry_gone
[ -e "$folder" ] && note_failure "the uninstall left Program Files\\Glimbo: $(ls -A "$folder")"
[ -e "$shortcut" ] && note_failure "the uninstall left the shortcut"
wine reg query "$key" >/dev/null 2>&1 && note_failure "the uninstall left the entry among the installed programs"
[ "$(stat -c %s "$saved" 2>/dev/null)" = 1000 ] || note_failure "the uninstall did not keep the player's GLIMBO.CFG"
end_wine
finish "installer under Wine: installed ($held KiB, as the entry says), saved into %APPDATA%\\Glimbo only, uninstalled, the save kept"
