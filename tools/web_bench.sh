#!/bin/sh
# Figures of the browser version under headless Chromium (web/bench.js):
# builds it into build-web/ (or the folder given) first.
#   web_bench.sh [FOLDER]
set -e
cd "$(dirname "$0")/.."
folder="${1:-build-web}"
./tools/web_build.sh "$folder"
exec node web/bench.js "$folder"
