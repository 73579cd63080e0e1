#!/bin/sh
# Installs those of the Debian packages named that are missing for this
# machine's architecture (apt-get update first; with sudo when not run as
# root). Another apt or install running holds the package manager's locks:
# this one waits for them, up to 10 minutes each, and says so: for dpkg's
# through apt's own timeout, for the package lists' by trying the update
# again each second. Options before the names go to apt-get install.
#   install_packages.sh [APT_OPTION...] PACKAGE...
. "$(dirname "$0")/package_version.sh"
options=""
while [ $# -gt 0 ] && [ "${1#-}" != "$1" ]; do
    options="$options $1"
    shift
done
missing=""
for package in "$@"; do
    [ -n "$(package_version "$package")" ] || missing="$missing $package"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
lock_wait="-o DPkg::Lock::Timeout=600"
if command -v fuser >/dev/null 2>&1 &&
    fuser /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock >/dev/null 2>&1; then
    echo "Waiting for the package manager: another install holds its lock (up to 10 minutes, then apt-get gives up)"
fi
# apt-get update does not wait for the lists' lock: it fails at once.
log=$(mktemp)
waited=0
# shellcheck disable=SC2086
until $SUDO apt-get $lock_wait update >"$log" 2>&1; do
    if ! grep -q "lists/lock" "$log" || [ "$waited" -ge 600 ]; then
        echo "apt-get update failed; installing from the package lists there are" >>"$log"
        break
    fi
    [ "$waited" -gt 0 ] || echo "Waiting for the package lists: another apt holds their lock (up to 10 minutes)"
    sleep 1
    waited=$((waited + 1))
done
cat "$log"
rm -f "$log"
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get $lock_wait install -y $options $missing
