#!/bin/sh
# Fails when a C++ file is not formatted as .clang-format says; names each.
cd "$(dirname "$0")/.." || exit 2
status=0
for file in $(git ls-files --cached --others --exclude-standard '*.cpp' '*.h'); do
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
        echo "format: $file is not formatted (clang-format -i $file)"
        status=1
    fi
done
[ $status -eq 0 ] && echo "format: every file is formatted"
exit $status
