#!/usr/bin/env bash
# Installs what is missing, builds Fingerhole (release) and starts it. Without a display it runs
# on SDL's offscreen video driver for a few seconds and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release

app=build/release/fingerhole
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$app" "$@"
fi

shot="$PWD/fingerhole-screenshot.png"
script=$(mktemp)
trap 'rm -f "$script"' EXIT
printf 'wait 3.5\nscreenshot %s\nwait 0.1\n' "$shot" >"$script"
echo "No display found: running on SDL's offscreen video driver."
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$app" --script "$script" "$@"
echo "Screenshot of the running app saved to $shot"
