#!/bin/sh
# The set-up's package questions on a machine that holds packages of two
# architectures, and its wait for another apt, against a fake package
# manager (dpkg, dpkg-query, apt-get and sudo on PATH, reading a small
# package database): each version lookup answers for this machine's
# architecture only; a package installed only for another architecture is
# installed; the update waits while the lists' lock is held, and says so.
#   setup_test.sh
tools=$(cd "$(dirname "$0")/../tools" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The fake package manager: $work/packages holds "NAME ARCH STATUS VERSION"
# lines, $work/arch the machine's architecture; apt-get writes its calls to
# $work/apt.log, and its update fails while $work/locked counts down.
mkdir "$work/bin"
cat >"$work/bin/dpkg" <<'FAKE'
#!/bin/sh
[ "$1" = --print-architecture ] && cat "$FAKE_DPKG/arch"
FAKE
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/bin/sh
# dpkg-query -W -f=FORMAT PATTERN...: each pattern NAME or NAME:ARCH.
format="${2#-f=}"
shift 2
status=0
for pattern in "$@"; do
    name="${pattern%%:*}"
    arch=""
    [ "$name" = "$pattern" ] || arch="${pattern#*:}"
    found=0
    while read -r package package_arch state version; do
        [ "$package" = "$name" ] && { [ -z "$arch" ] || [ "$arch" = "$package_arch" ]; } || continue
        found=1
        printf '%b' "$(printf '%s' "$format" | sed -e "s/\${db:Status-Status}/$state/" -e "s/\${Version}/$version/" \
            -e "s/\${Status}/install ok $state/")"
    done <"$FAKE_DPKG/packages"
    [ "$found" -eq 1 ] || { echo "dpkg-query: no packages found matching $pattern" >&2; status=1; }
done
exit $status
FAKE
cat >"$work/bin/apt-get" <<'FAKE'
#!/bin/sh
echo "apt-get $*" >>"$FAKE_DPKG/apt.log"
case " $* " in
*" update "*)
    left=$(cat "$FAKE_DPKG/locked" 2>/dev/null || echo 0)
    if [ "$left" -gt 0 ]; then
        echo $((left - 1)) >"$FAKE_DPKG/locked"
        echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)"
        exit 100
    fi ;;
esac
FAKE
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*
FAKE_DPKG="$work"
export FAKE_DPKG
PATH="$work/bin:$PATH"

# The version lookups (tools/package_version.sh, which the SDL builds and
# the installer ask): machine's architecture, database, package, version.
. "$tools/package_version.sh"
while read -r arch database package expected; do
    echo "$arch" >"$work/arch"
    echo "$database" | tr ',' '\n' | tr ';' ' ' >"$work/packages"
    [ "$expected" = - ] && expected=""
    answer=$(package_version "$package")
    [ "$answer" = "$expected" ] || fail "$package on $arch with $database: '$answer', not '$expected'"
done <<'CASES'
amd64 libsdl2-dev;amd64;installed;2.26.5+dfsg-1,libsdl2-dev;arm64;installed;2.26.5+dfsg-1 libsdl2-dev 2.26.5+dfsg-1
amd64 libsdl2-dev;i386;installed;2.30.0-1,libsdl2-dev;amd64;installed;2.26.5+dfsg-1 libsdl2-dev 2.26.5+dfsg-1
arm64 libsdl2-dev;amd64;installed;2.26.5+dfsg-1,libsdl2-dev;arm64;installed;2.26.5+dfsg-2 libsdl2-dev 2.26.5+dfsg-2
amd64 libsdl2-dev;arm64;installed;2.26.5+dfsg-1 libsdl2-dev -
amd64 libsdl2-dev;amd64;config-files;2.26.5+dfsg-1 libsdl2-dev -
amd64 emscripten;all;installed;3.1.6~dfsg-5 emscripten 3.1.6~dfsg-5
CASES

# The installer: a package held only for another architecture is installed
# for this one; one held for this one is not asked for.
echo amd64 >"$work/arch"
printf 'cmake amd64 installed 3.25.1-1\nlibsdl2-dev arm64 installed 2.26.5+dfsg-1\n' >"$work/packages"
"$tools/install_packages.sh" cmake libsdl2-dev >"$work/out" 2>&1 || fail "install_packages.sh failed: $(cat "$work/out")"
grep -q "install -y *libsdl2-dev$" "$work/apt.log" ||
    fail "libsdl2-dev, held only for arm64, was not installed for amd64: $(cat "$work/apt.log")"

# The update waits for another apt's lock on the lists, says so, and updates.
rm -f "$work/apt.log"
echo 2 >"$work/locked"
"$tools/install_packages.sh" libsdl2-dev >"$work/out" 2>&1 || fail "install_packages.sh failed: $(cat "$work/out")"
grep -q "Waiting for the package lists" "$work/out" || fail "no word of the wait for the lists' lock: $(cat "$work/out")"
[ "$(grep -c " update" "$work/apt.log")" -eq 3 ] || fail "the update was not tried until the lock was free: $(cat "$work/apt.log")"
grep -q "install -y *libsdl2-dev$" "$work/apt.log" || fail "nothing installed after the wait: $(cat "$work/apt.log")"

[ "$failures" -eq 0 ] || exit 1
echo "setup: version lookups for this architecture, the lists' lock waited for"
