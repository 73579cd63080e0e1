#!/bin/sh
# Makes the tests' private Wine prefix anew, or ends its Wine processes;
# either way ends and removes any prefix of a test's own left beside it.
# The first start of a new prefix takes about 10 s; the tests after it find
# it ready, and later runs copy the one made first.
#   wine_prefix.sh PREFIX start|stop
. "$(dirname "$0")/wine.sh"
use_wine "$1"
# The prefixes of the tests' own (use_own_wine) that a test ended from
# outside left behind, with their servers.
end_own_prefixes() {
    for own in "$1".??????; do
        [ -d "$own" ] || continue
        (use_wine "$own" && end_wine)
        rm -rf "$own"
    done
}
case "$2" in
start)
    end_wine
    end_own_prefixes "$1"
    rm -rf "$WINEPREFIX"
    # A new prefix is made once for this Wine and this user, and kept as
    # it was made in PREFIX.made (no server ever runs there); each run's
    # PREFIX is a copy of it (copy_prefix).
    made="$1.made"
    made_for="$(wine --version) $(id -un)"
    if [ ! -f "$made/system.reg" ] || [ "$(cat "$made.for" 2>/dev/null)" != "$made_for" ]; then
        rm -rf "$made" "$made.for"
        mkdir -p "$made"
        # Without a display: the prefix needs no window.
        (use_wine "$made" && env -u DISPLAY wineboot --init >"$made.log" 2>&1) || { cat "$made.log"; exit 1; }
        (use_wine "$made" && end_wine)
        [ -f "$made/system.reg" ] || { echo "no Wine prefix was made in $made"; exit 1; }
        echo "$made_for" >"$made.for"
    fi
    mkdir -p "$WINEPREFIX"
    copy_prefix "$made" "$WINEPREFIX" || { echo "could not copy the Wine prefix $made into $WINEPREFIX"; exit 1; }
    # One server for the tests that follow, until the last ends it; each
    # would otherwise start one of its own, which takes seconds.
    wineserver -p </dev/null >/dev/null 2>&1
    ;;
stop)
    end_wine
    end_own_prefixes "$1"
    ;;
*)
    echo "usage: wine_prefix.sh PREFIX start|stop" >&2
    exit 2
    ;;
esac
