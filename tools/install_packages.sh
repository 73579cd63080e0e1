#!/bin/sh
# Installs those of the Debian packages named that are missing (apt-get
# update first; with sudo when not run as root). Another install running
# holds the package manager's lock: this one waits for it, up to 10 minutes,
# and says so. Options before the names go to apt-get install.
#   install_packages.sh [APT_OPTION...] PACKAGE...
options=""
while [ $# -gt 0 ] && [ "${1#-}" != "$1" ]; do
    options="$options $1"
    shift
done
missing=""
for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
lock_wait="-o DPkg::Lock::Timeout=600"
if command -v fuser >/dev/null 2>&1 &&
    fuser /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock >/dev/null 2>&1; then
    echo "Waiting for the package manager: another install holds its lock (up to 10 minutes, then apt-get gives up)"
fi
# shellcheck disable=SC2086
$SUDO apt-get $lock_wait update
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get $lock_wait install -y $options $missing
