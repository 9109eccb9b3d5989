#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing.
# Usage: deps.sh [play|test|window|clang|format|web|server]
set -euo pipefail

# The game server's libraries (Beast/Asio, nlohmann-json, SQLite, OpenSSL's hashes, zlib); every
# computer build has the server in it, so they are in the common set too.
server_packages=(libboost-dev nlohmann-json3-dev libsqlite3-dev libssl-dev zlib1g-dev)
packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libicu-dev fonts-dejavu-core "${server_packages[@]}")
case "${1:-}" in
    test) packages+=(xvfb) ;;
    window) packages+=(xvfb xdotool imagemagick) ;;
    format) packages=(clang-format) ;;
    clang) packages+=(clang) ;;
    # The web page: its compiler, and a browser with its WebDriver for the page's tests.
    web) packages=(cmake ninja-build python3 emscripten chromium chromium-driver fonts-dejavu-core nlohmann-json3-dev) ;;
    # checkers-server (scripts/serve.sh): it builds in the project's tree, so it takes the common set.
    server) ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
