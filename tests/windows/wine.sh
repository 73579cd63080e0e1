# Sourced by the scripts that run the game's Windows programs under Wine:
# a private Wine prefix, which the tests make and end themselves, and Wine
# told to stay quiet and to install nothing of its own.
#   use_wine PREFIX     sets WINEPREFIX and the rest (exported)
#   end_wine            ends every Wine process of the prefix
use_wine() {
    WINEPREFIX="$1"
    WINEDEBUG=-all
    # No .NET or HTML engine: a new prefix would offer to install them.
    WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
}

end_wine() {
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    return 0
}
