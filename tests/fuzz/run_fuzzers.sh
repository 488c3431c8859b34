#!/usr/bin/env bash
# Usage: tests/fuzz/run_fuzzers.sh BUILD_DIR [SECONDS]
# Runs every fuzz target built in BUILD_DIR (preset "fuzz") for SECONDS each (default 20),
# starting from the seed corpus in tests/fuzz/corpus/ (and the shipped catalogues and phrase
# table). New inputs go to a scratch folder, so
# the committed corpus stays as it is. Fails when a target finds a crash, leak, timeout or
# broken promise; the input that did it is kept in BUILD_DIR/fuzz-artifacts/.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 BUILD_DIR [SECONDS]" >&2
    exit 2
fi
build_dir=$1
seconds=${2:-20}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# target name, longest input in bytes, dictionary (or empty). The longest inputs lie above the
# largest real file of each kind: the catalogue (54 KB), the phrase table (17 KB).
targets=(
    "catalogue 65536 $here/catalogue.dict"
    "hole_string 256 "
    "phrase_table 32768 $here/json.dict"
    "preferences 8192 $here/json.dict"
    "rate_statistics 4096 $here/json.dict"
    "script 4096 $here/script.dict"
    "command_line 1024 $here/command_line.dict"
    "sound_file 65536 "
    "picture 65536 "
)

failed=()
for entry in "${targets[@]}"; do
    read -r name max_len dict <<<"$entry"
    binary="$build_dir/tests/fuzz/fingerhole_fuzz_$name"
    if [[ ! -x "$binary" ]]; then
        echo "missing $binary: configure with --preset fuzz and build it first" >&2
        exit 2
    fi
    scratch=$(mktemp -d)
    artifacts="$build_dir/fuzz-artifacts/$name/"
    mkdir -p "$artifacts"
    options=(-max_total_time="$seconds" -max_len="$max_len" -timeout=10
             -artifact_prefix="$artifacts" -print_final_stats=1)
    if [[ -n "$dict" ]]; then
        options+=(-dict="$dict")
    fi
    echo "== fuzzing $name for ${seconds}s"
    # The shipped files are seeds too, read where they are.
    seeds=("$here/corpus/$name")
    case $name in
        catalogue) seeds+=("$here/../../resources/Json") ;;
        phrase_table) seeds+=("$here/../../resources/Localization") ;;
    esac
    if ! "$binary" "${options[@]}" "$scratch" "${seeds[@]}"; then
        failed+=("$name")
    fi
    rm -rf "$scratch"
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzzing found faults in: ${failed[*]} (inputs in $build_dir/fuzz-artifacts/)" >&2
    exit 1
fi
echo "fuzzing: no faults"
