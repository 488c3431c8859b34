#!/usr/bin/env bash
# Runs a command on a private virtual X display. The server picks a free display number itself
# (-displayfd), so runs started at the same time never share or fight over one; it does not
# reset when its last client leaves, so a program may close its window and open another.
#
# A loaded machine can be slow to start a server, and a start can fail: each start is waited
# for a bounded time and tried again a few times. Whatever goes wrong with the server is said on
# standard error with the end of the server's own log: a start that failed or took too long, and
# a server that ended while the command ran. The exit status is the command's; 77 (skipped)
# without Xvfb, 1 when no display could be started.
set -uo pipefail

readonly ATTEMPTS=3
readonly START_SECONDS=${WITH_XVFB_START_SECONDS:-30}
readonly LOG_LINES=5
# How often a starting server is looked at: one that ends is noticed at once.
readonly POLLS_PER_SECOND=5
readonly POLL_SECONDS=0.2

say() { echo "with-xvfb: $*" >&2; }

command -v Xvfb >/dev/null || { say "Xvfb is not installed"; exit 77; }
work=$(mktemp -d) || { say "cannot make a temporary folder"; exit 1; }
log="$work/xvfb.log"
server=""

stop_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
        server=""
    fi
}
# The script's own exit status stays the command's: nothing here may replace it.
trap 'stop_server; rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# How a process with exit status $1 ended.
ending() {
    if (($1 > 128)); then
        echo "killed by signal $(kill -l "$(($1 - 128))" 2>/dev/null || echo "$(($1 - 128))")"
    else
        echo "exit status $1"
    fi
}

show_log() {
    if [ -s "$log" ]; then
        say "the server's last messages:"
        tail -n "$LOG_LINES" "$log" | sed 's/^/    /' >&2
    fi
}

# Starts a server and sets `display` to its number; false with the reason said when it did not
# start within START_SECONDS.
start_server() {
    local attempt=$1 fifo="$work/display$1" polls=0
    mkfifo "$fifo" || { say "cannot make the display's pipe in $work"; return 1; }
    : >"$log"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" 2>"$log" &
    server=$!
    # Opened for reading and writing, so the open never waits for the server; it writes its
    # number once it accepts clients.
    exec 4<>"$fifo"
    display=""
    while ! read -r -t "$POLL_SECONDS" -u 4 display; do
        if ! kill -0 "$server" 2>/dev/null; then
            wait "$server"
            local status=$?
            server=""
            say "attempt $attempt of $ATTEMPTS: the server ended before it was ready ($(ending "$status"))"
            show_log
            exec 4<&-
            return 1
        fi
        if ((++polls >= START_SECONDS * POLLS_PER_SECOND)); then
            say "attempt $attempt of $ATTEMPTS: the server was not ready after $START_SECONDS s"
            stop_server
            show_log
            exec 4<&-
            return 1
        fi
    done
    exec 4<&-
    if ! [[ $display =~ ^[0-9]+$ ]]; then
        say "attempt $attempt of $ATTEMPTS: the server gave no display number ('$display')"
        stop_server
        show_log
        return 1
    fi
}

started=false
for ((attempt = 1; attempt <= ATTEMPTS; ++attempt)); do
    if start_server "$attempt"; then
        started=true
        break
    fi
done
if ! $started; then
    say "the virtual display did not start in $ATTEMPTS attempts"
    exit 1
fi

DISPLAY=":$display" "$@"
status=$?
if ! kill -0 "$server" 2>/dev/null; then
    wait "$server"
    server_status=$?
    server=""
    say "the virtual display :$display ended while the command ran" \
        "($(ending "$server_status")); the command's exit status: $status"
    show_log
fi
exit "$status"
