#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite: the dev build, the same
# suite under AddressSanitizer + UBSan, and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
export SDL_AUDIODRIVER=dummy
# The tests' temporary folders go to a folder of this run's own, removed at the end, so that a
# test killed halfway (a timeout, a sanitizer abort) leaves nothing behind in /tmp.
TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/fingerhole-run.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
cmake --workflow --preset dev
cmake --workflow --preset asan
if [ -f tests/fuzz/run_fuzzers.sh ]; then
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz
    bash tests/fuzz/run_fuzzers.sh build/fuzz "${FUZZ_SECONDS:-20}"
fi
