#!/bin/sh
# Makes the tests' private Wine prefix anew, or ends its Wine processes.
# The first start of a new prefix takes about 10 s; the tests after it find
# it ready.
#   wine_prefix.sh PREFIX start|stop
. "$(dirname "$0")/wine.sh"
use_wine "$1"
case "$2" in
start)
    end_wine
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # Without a display: the prefix needs no window.
    env -u DISPLAY wineboot --init >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log"; exit 1; }
    end_wine
    [ -f "$WINEPREFIX/system.reg" ] || { echo "no Wine prefix was made in $WINEPREFIX"; exit 1; }
    # One server for the tests that follow, until the last ends it; each
    # would otherwise start one of its own, which takes seconds.
    wineserver -p </dev/null >/dev/null 2>&1
    ;;
stop)
    end_wine
    ;;
*)
    echo "usage: wine_prefix.sh PREFIX start|stop" >&2
    exit 2
    ;;
esac
