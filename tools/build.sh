#!/bin/sh
# Sets up, configures and builds the platform of the preset PRESET
# (CMakePresets.json), all of it or the TARGETs named, saying what each step
# does; the setup step is tools/PRESET_setup.sh when there is one. The logs
# are kept in build-logs/.
#   build.sh PRESET [TARGET...]
set -e
cd "$(dirname "$0")/.."
preset="$1"
shift
targets="${*:+--target $*}"
jobs="${GLIMBO_JOBS:-$(nproc 2>/dev/null || getconf _NPROCESSORS_ONLN)}"
mkdir -p build-logs
log="build-logs/$preset.log"
if [ -x "tools/${preset}_setup.sh" ]; then
    echo "Setting up what the $preset build needs (tools/${preset}_setup.sh)"
    "tools/${preset}_setup.sh"
fi
echo "Configuring the $preset build (log in $log)"
cmake --preset "$preset" >"$log" 2>&1 || { tail -n 40 "$log"; echo "build.sh: the $preset build failed to configure" >&2; exit 1; }
echo "Building the $preset build (minutes the first time; log in $log)"
# shellcheck disable=SC2086
cmake --build --preset "$preset" -j"$jobs" $targets >>"$log" 2>&1 ||
    { grep -E "(error|warning):" "$log" | head -40; tail -n 20 "$log"; echo "build.sh: the $preset build failed (log in $log)" >&2; exit 1; }
