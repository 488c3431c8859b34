#!/usr/bin/env bash
# Runs a command on a private virtual X display. The server picks a free display number itself
# (-displayfd), so runs started at the same time never share or fight over one; it does not
# reset when its last client leaves, so a program may close its window and open another.
set -euo pipefail
command -v Xvfb >/dev/null || { echo "with-xvfb: Xvfb is not installed" >&2; exit 77; }
fifo_dir=$(mktemp -d)
server=""
trap '[ -n "$server" ] && { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; }; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo_dir/display" 2>/dev/null &
server=$!
if ! read -r -t 20 number <"$fifo_dir/display"; then
    echo "with-xvfb: the virtual display did not start" >&2
    exit 1
fi
DISPLAY=":$number" "$@"
