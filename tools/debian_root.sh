#!/bin/sh
# Makes a Debian root of the host's release for ARCHITECTURE below CACHE,
# holding the PACKAGEs named and what they depend on, with mmdebstrap from
# the machine's own Debian mirror; prints the root's folder. The host's
# package manager is left as it is: no foreign architecture is added to it
# (docs/DESIGN_DECISIONS.md).
#   extract  the packages unpacked, no maintainer script run: a root to
#            compile against (a sysroot) and to take libraries from (qemu's
#            prefix), for any architecture; each absolute link is made
#            relative, so that it points into the root, not the host
#   minbase  a root that runs (chroot), of the host's own architecture
# A root is made once for each set of arguments; a second caller waits for
# the first and takes its root.
#   debian_root.sh CACHE ARCHITECTURE extract|minbase PACKAGE...
set -e
. "$(dirname "$0")/sdl_source.sh"
# Absolute, as the package database names the root's files by their paths.
cache=$(mkdir -p "$1" && cd "$1" && pwd)
architecture="$2"
variant="$3"
shift 3
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
[ -n "$suite" ] || { echo "debian_root.sh: /etc/os-release names no release" >&2; exit 1; }
command -v mmdebstrap >/dev/null || { echo "debian_root.sh: mmdebstrap is not installed" >&2; exit 1; }
packages=$(echo "$@" | tr ' ' '\n' | sort -u | tr '\n' ',')
# The root keeps its folder; its key (the packages and this script) says
# whether it is the one asked for, else it is made anew.
root="$cache/debian-$suite-$architecture-$variant"
key=$(printf '%s %s' "$packages" "$(cksum <"$0")" | md5sum | cut -c1-16)
[ "$(cat "$root.complete" 2>/dev/null)" = "$key" ] && { echo "$root"; exit 0; }
sdl_lock "$cache" "debian-$suite-$architecture"
[ "$(cat "$root.complete" 2>/dev/null)" = "$key" ] && { echo "$root"; exit 0; }
rm -f "$root.complete"
log="$root.log"
echo "Making a Debian $suite root for $architecture (a minute, once); log in $log" >&2

# The mirror that the host's apt takes its release from: the machine's own
# entries for the release and its updates, in either file format, written
# one a line.
mirrors="$root.sources"
: >"$mirrors"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    grep -E "^[[:space:]]*deb[[:space:]].*[[:space:]]$suite(-[a-z]+)?[[:space:]]" "$file" >>"$mirrors" || true
done
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v release="$suite" '
        function entry(i, n, names) {
            n = split(suites, names, " ")
            for (i = 1; i <= n; i++)
                if (uri != "" && (names[i] == release || index(names[i], release "-") == 1))
                    print "deb [signed-by=" key "] " uri " " names[i] " " components
            uri = ""
        }
        /^URIs:/ { uri = $2 }
        /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
        /^Components:/ { sub(/^Components:[ \t]*/, ""); components = $0 }
        /^Signed-By:/ { key = $2 }
        /^[ \t]*$/ { entry() }
        END { entry() }' "$file" >>"$mirrors"
done
[ -s "$mirrors" ] || { echo "debian_root.sh: no apt source of the host carries $suite" >&2; exit 1; }

rm -rf "$root"
# shellcheck disable=SC2086
mmdebstrap --variant="$variant" --arch="$architecture" --mode=root --include="$packages" --skip=cleanup/apt/cache \
    "$suite" "$root" - <"$mirrors" >"$log" 2>&1 || { tail -n 30 "$log" >&2; exit 1; }
if [ "$variant" = extract ]; then
    find "$root" -type l -lname '/*' | while read -r link; do
        ln -sfnr "$root$(readlink "$link")" "$link"
    done
    # The package database that dpkg-shlibdeps reads a cross build's
    # dependencies from (DPKG_ADMINDIR): each package installed, its files
    # by their paths here, its shlibs and symbols files.
    database="$root/var/lib/dpkg"
    mkdir -p "$database/info" "$database/updates"
    echo 1 >"$database/info/format"
    : >"$database/status"
    echo "$architecture" >"$database/arch"
    for deb in "$root"/var/cache/apt/archives/*.deb; do
        name=$(dpkg-deb -f "$deb" Package)
        [ "$(dpkg-deb -f "$deb" Multi-Arch)" = same ] && name="$name:$(dpkg-deb -f "$deb" Architecture)"
        { dpkg-deb -f "$deb"; echo "Status: install ok installed"; echo; } >>"$database/status"
        dpkg-deb --fsys-tarfile "$deb" | tar -t | sed "s|^\./|$root/|; s|/\$||" >"$database/info/$name.list"
        dpkg-deb --ctrl-tarfile "$deb" | tar -x -C "$database/info" --transform "s|^\./|$name.|" ./shlibs ./symbols 2>/dev/null || true
    done
fi
rm -f "$root"/var/cache/apt/archives/*.deb
echo "$key" >"$root.complete"
echo "$root"
