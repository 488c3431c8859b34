#!/usr/bin/env bash
# Regenerates the screenshots in docs/screenshots from a headless run of the built app.
# Usage: scripts/screenshots.sh [BUILD_DIR] [3d]   (default build/dev; "3d": only the 3D version)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
out=docs/screenshots
mkdir -p "$out"
# The preferences and the stores kept beside them (rate prompt, practice) live in a scratch folder.
state=$(mktemp -d)
prefs=$state/prefs.json
script=$(mktemp)
trap 'rm -rf "$state" "$script"' EXIT

shoot() {  # name size [extra options]
    local name=$1 size=$2
    shift 2
    rm -f "$state"/*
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

# Runs the script written to $script in English at SIZE, with further options.
run_script() {  # size [extra options]
    local size=$1
    shift
    "$build/fingerhole" --headless --size "$size" --language English "$@" --prefs "$prefs" \
        --script "$script" 2>/dev/null
}

# The 3D version: every viewpoint, and the free camera turned by a finger.
shoot3d() {
    rm -f "$state"/*
    {
        echo "wait 2.6"
        local view
        for view in front thumb-side left-hand right-hand player side three-quarter free; do
            echo "screenshot $out/3d-$view.png"
            echo "tap ButtonPanorama"
            echo "wait 0.3"
        done
        # Seven more presses reach "Free" again; a drag on the left half turns the model.
        for _ in $(seq 7); do echo "tap ButtonPanorama"; done
        echo "touch 160 620"
        for step in $(seq 1 12); do echo "touch $((160 + step * 6)) $((620 - step * 4))"; done
        echo "untouch"
        echo "wait 0.3"
        echo "screenshot $out/3d-free-turned.png"
    } >"$script"
    run_script 540x960 --3d
    rm -f "$state"/*
    printf 'wait 2.6\nscreenshot %s/3d-wide-16x9.png\n' "$out" >"$script"
    run_script 960x540 --3d
}
if [[ "${2:-}" == "3d" ]]; then
    shoot3d
    echo "3D screenshots written to $out"
    exit 0
fi

shoot 9x16 540x960
shoot 9x18 480x960
shoot 2x3 640x960
shoot 3x4 720x960
shoot notched-046 442x960 --notched
shoot notched-wide-21x9 1260x540 --notched
shoot wide-16x9 960x540
shoot wide-4x3 1024x768
shoot square-1x1 1000x1000
shoot wide-21x9 2100x900

# What the chart tells besides the holes: the bass's double keys and octave mark, the soprano's
# closed bell.
rm -f "$state"/*
cat >"$script" <<SCRIPT
wait 2.6
tap BtnFingering 2D
wait 0.3
tapText Bass recorder, baroque fingering
wait 0.3
tap BtnDown
tap BtnDown
wait 0.3
screenshot $out/chart-bass-keys.png
tap BtnFingering 2D
wait 0.3
tapText Soprano recorder, baroque fingering
wait 0.3
SCRIPT
for _ in $(seq 12); do echo "tap BtnUp" >>"$script"; done
echo "wait 0.3" >>"$script"
echo "screenshot $out/chart-soprano-bell.png" >>"$script"
run_script 540x960

# The practice drills: the choice, a missed "finger it" with the right fingering beside it, a
# "name it" question and the summary of a session.
rm -f "$state"/*
cat >"$script" <<SCRIPT
wait 2.6
tap BtnPractice
wait 0.3
screenshot $out/practice-choose.png
tap BtnFingerIt
wait 0.3
tap PracticePage/Hole0
wait 0.1
tap PracticePage/Hole2
wait 0.1
tap BtnPracticeCheck
wait 0.3
screenshot $out/practice-finger-it.png
tap BtnHidePracticePage
wait 0.3
tap BtnPractice
wait 0.3
tap BtnNameIt
wait 0.3
screenshot $out/practice-name-it.png
SCRIPT
for _ in $(seq 10); do
    printf 'tap BtnAnswer1\nwait 0.1\ntap BtnPracticeNext\nwait 0.1\n' >>"$script"
done
echo "screenshot $out/practice-summary.png" >>"$script"
run_script 540x960

# "Play it" before the hint, and its note heard after the hint was shown.
rm -f "$state"/*
cat >"$script" <<SCRIPT
wait 2.6
tap BtnPractice
wait 0.3
tap BtnPlayIt
wait 0.05
screenshot $out/practice-play-it.png
tap BtnShowFingering
wait 2
screenshot $out/practice-play-it-hint.png
SCRIPT
run_script 540x960 --listen-file "$build/resources/Sounds/recorder_79.ogg"

# Listen hearing the note on screen, from its own clip: the match mark lit, upright and on a
# short wide screen.
for shape in 9x16:540x960 21x9:1260x540; do
    rm -f "$state"/*
    cat >"$script" <<SCRIPT
wait 2.6
tap BtnListen
wait 0.8
screenshot $out/${shape%%:*}-listen.png
SCRIPT
    run_script "${shape#*:}" --listen-file "$build/resources/Sounds/recorder_85.ogg"
done

shoot3d
echo "screenshots written to $out"
