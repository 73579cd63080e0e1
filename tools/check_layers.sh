#!/bin/sh
# Checks the include rules that keep the layers apart:
#  - SDL is included only by the SDL backend (platform/sdl/), its tests and
#    the benches' bare SDL program (tools/floor_window.cpp);
#  - the game (every folder but platform/, tests/ and tools/) includes only the
#    platform's interface, the headers directly in platform/, never a
#    backend's or the backends' shared code (platform/shared/, platform/system/posix/);
#  - only tests include the scripted backend;
#  - only the Windows parts include windows.h;
#  - what ships (every folder but tests/ and tools/) includes nothing from
#    tests/ or tools/.
# Prints each breach and exits non-zero when there is one.
cd "$(dirname "$0")/.." || exit 2
status=0
breach() {
    echo "layers: $1"
    status=1
}

sources=$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')

for file in $sources; do
    # The SDL backend, its own tests, which give it SDL's events, and the
    # bare SDL program that the game is measured against.
    case "$file" in platform/sdl/* | tests/sdl/* | tools/floor_window.cpp) continue ;; esac
    if grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL' "$file"; then
        breach "$file includes SDL outside platform/sdl/"
    fi
done

GAME_VISIBLE=$(cd platform && echo *.h)
for file in $sources; do
    case "$file" in platform/* | tests/* | tools/*) continue ;; esac
    for header in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform\/\([^"]*\)".*/\1/p' "$file"); do
        case " $GAME_VISIBLE " in
        *" $header "*) ;;
        *) breach "$file includes platform/$header, which is not part of the game's platform interface" ;;
        esac
    done
done

for file in $sources; do
    case "$file" in platform/script/* | tests/*) continue ;; esac
    if grep -qE '#[[:space:]]*include[[:space:]]*"platform/script/' "$file"; then
        breach "$file includes the scripted backend; only tests may"
    fi
done

for file in $sources; do
    case "$file" in platform/* | tests/sdl/* | tools/*) continue ;; esac
    if grep -qE '#[[:space:]]*include[[:space:]]*"platform/sdl/' "$file"; then
        breach "$file includes the SDL backend's own header"
    fi
done

# windows.h renames the game's own operations (DeleteFile, PeekMessage, ...):
# only the Windows translation units include it, through
# platform/system/windows/windows_api.h.
for file in $sources; do
    case "$file" in platform/system/windows/* | platform/sdl/windows/* | tests/windows/*) continue ;; esac
    if grep -qiE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](windows\.h|platform/system/windows/)' "$file"; then
        breach "$file includes the system's windows.h or the Windows file services outside the Windows parts"
    fi
done

for file in $sources; do
    case "$file" in tests/* | tools/*) continue ;; esac
    if grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(tests|tools)/' "$file"; then
        breach "$file includes a test's or a developer tool's file; what ships takes nothing from tests/ or tools/"
    fi
done

[ $status -eq 0 ] && echo "layers: every include keeps to its layer"
exit $status
