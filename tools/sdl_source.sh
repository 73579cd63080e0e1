# Shell functions that the SDL builds for other platforms share
# (tools/browser_sdl.sh, tools/windows_sdl.sh); sourced, not run.
#
# The source comes through a private apt configuration whose source entries
# are the machine's own package entries read as deb-src, so the machine's apt
# setup stays untouched.

. "$(dirname "$0")/package_version.sh"

# The parts of SDL that the game never calls, left out on every platform
# whose SDL is built here.
SDL_UNUSED_PARTS="--disable-joystick --disable-haptic --disable-hidapi --disable-sensor --disable-power
    --disable-locale --disable-misc --disable-render --disable-video-opengl --disable-video-opengles
    --disable-video-opengles1 --disable-video-opengles2 --disable-video-vulkan --disable-video-offscreen"

# sdl_options_key OPTIONS: a short name for a set of configure options, for
# the cache's folder.
sdl_options_key() {
    printf '%s' "$1" | tr -s ' \n' '  ' | md5sum | cut -c1-8
}

# sdl_lock CACHE NAME: holds the lock CACHE/NAME.lock on descriptor 9 for the
# rest of the script; a second caller waits for the first and takes its result.
sdl_lock() {
    mkdir -p "$1"
    exec 9>"$1/$2.lock"
    flock 9
}

# sdl_built_or_lock PREFIX CACHE NAME: ends the script printing PREFIX when
# SDL is built there; else takes the lock NAME (sdl_lock), and ends so when
# the caller it waited for built it meanwhile.
sdl_built_or_lock() {
    [ -f "$1/.complete" ] && { echo "$1"; exit 0; }
    sdl_lock "$2" "$3"
    [ -f "$1/.complete" ] && { echo "$1"; exit 0; }
    return 0
}

# sdl_unpack_source WORK VERSION LOG: downloads Debian's source package of
# libsdl2 VERSION below WORK and unpacks it; prints the source folder.
sdl_unpack_source() {
    work="$1"
    rm -rf "$work"
    mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" "$work/src"
    # deb-src twins of the enabled entries, in both of apt's file formats.
    sources="$work/apt/sources.list"
    : >"$sources"
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$file" >>"$sources"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$file" >"$work/apt/parts/$(basename "$file")"
    done
    # An entry whose archive has no sources fails its part of the update and
    # is passed over; the source download says whether Debian's was found.
    {
        apt_private "$work" update || true
        cd "$work/src" && apt_private "$work" source --download-only "libsdl2=$2"
    } >"$3" 2>&1 || { cat "$3" >&2; return 1; }
    cd "$work/src" || return 1
    tarball=$(ls libsdl2_*.orig.tar.* | head -n 1)
    tar xf "$tarball"
    source_dir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    [ -n "$source_dir" ] || { echo "no source folder in $tarball" >&2; return 1; }
    echo "$source_dir"
}

apt_private() {
    work="$1"
    shift
    apt-get -q \
        -o Dir::Etc::SourceList="$work/apt/sources.list" \
        -o Dir::Etc::SourceParts="$work/apt/parts" \
        -o Dir::State::Lists="$work/apt/lists" \
        -o Dir::Cache="$work/apt/cache" \
        -o APT::Sandbox::User=root \
        "$@"
}
