#!/usr/bin/env bash
# Installs the Debian packages Fingerhole builds and tests with; only missing ones are fetched.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libpng-dev
    nlohmann-json3-dev libglm-dev libfluidsynth-dev fluid-soundfont-gm
    libvorbis-dev libogg-dev libharfbuzz-dev libimagequant-dev libaubio-dev
    fonts-dejavu-core fonts-wqy-microhei
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth libgl1-mesa-dri libegl1
    dpkg-dev desktop-file-utils appstream
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
