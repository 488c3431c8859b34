#!/usr/bin/env bash
# Regenerates the screenshots in docs/screenshots from a headless run of the built app.
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
out=docs/screenshots
mkdir -p "$out"
prefs=$(mktemp)
script=$(mktemp)
trap 'rm -f "$prefs" "$script"' EXIT

shoot() {  # name size [extra options]
    local name=$1 size=$2
    shift 2
    rm -f "$prefs"
    cat >"$script" <<SCRIPT
wait 2.6
screenshot $out/$name.png
tap BtnFingering 2D
wait 0.3
screenshot $out/$name-instruments.png
tap BtnHideFingeringPage
tap BtnNaming 2D
wait 0.3
screenshot $out/$name-names.png
tap BtnHideNamingPage
tap BtnPiano 2D
wait 0.3
screenshot $out/$name-piano.png
SCRIPT
    "$build/fingerhole" --headless --size "$size" "$@" --prefs "$prefs" --script "$script" 2>/dev/null
}

shoot 9x16 540x960
shoot 9x18 480x960
shoot 2x3 640x960
shoot 3x4 720x960
shoot notched-046 442x960 --notched
shoot wide-16x9 960x540
shoot wide-4x3 1024x768
echo "screenshots written to $out"
