# package_version PACKAGE: the version of the Debian package PACKAGE
# installed for this machine's architecture (or for all architectures),
# empty when it is not installed. The same package installed for another
# architecture beside it (multiarch) is not counted; asked without an
# architecture, dpkg-query would print both versions run together.
# Sourced, not run.
package_version() {
    dpkg-query -W -f='${db:Status-Status} ${Version}\n' "$1:$(dpkg --print-architecture)" "$1:all" 2>/dev/null |
        sed -n 's/^installed //p' | head -n 1
}
