# The presets of CMakePresets.json, the one list of platforms, as the
# scripts read them; sourced, not run.
#
# A platform is a workflow preset named as the configure preset it starts
# from; the other steps take the same name (a build, test or package preset
# may be missing). A platform whose configure preset's condition does not
# hold on this host is not listed: CMake lists only the configure presets
# it can use here, but every workflow preset.

# presets KIND: the names of the presets of KIND (configure, build, test,
# package, workflow) that CMake lists, one a line.
presets() {
    case "$1" in
    test) ctest --list-presets ;;
    package) cpack --list-presets ;;
    *) cmake --list-presets="$1" ;;
    esac 2>/dev/null | sed -n 's/^  "\([^"]*\)".*/\1/p'
}

# has_preset KIND NAME: whether a preset NAME of KIND is listed.
has_preset() {
    presets "$1" | grep -qx "$2"
}

# platforms: the platforms this host can build, in the file's order.
platforms() {
    configurable=$(presets configure)
    for workflow in $(presets workflow); do
        printf '%s\n' "$configurable" | grep -qx "$workflow" && echo "$workflow"
    done
}

# preset_environment PRESET NAME: the value that the configure preset
# PRESET gives the environment variable NAME (empty when none).
preset_environment() {
    (cd "$(dirname "$0")/.." && cmake --preset "$1" -N 2>/dev/null) | sed -n "s/^  $2=\"\(.*\)\"$/\1/p"
}
