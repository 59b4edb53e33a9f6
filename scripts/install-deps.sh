#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Zelvoran needs.
# Idempotent: packages already present are skipped, so a ready machine installs nothing.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential g++ cmake ninja-build pkg-config git
  # window, GL and the software renderer for headless pictures
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libgles2 xvfb xauth
  # the desktop's opener for web pages; the return reminder's notification; D-Bus for the location
  # (GIO talks to GeoClue; the tests run a private dbus-daemon)
  xdg-utils libnotify-bin libglib2.0-dev dbus-daemon
  # storage, network, content formats
  libsqlite3-dev sqlite3 libssl-dev libcurl4-openssl-dev ca-certificates libenet-dev libtinygltf-dev nlohmann-json3-dev
  libpugixml-dev libglm-dev libjpeg62-turbo-dev libturbojpeg0-dev libpng-dev libstb-dev libvorbis-dev libogg-dev
  # gameplay recording (H.264 through libx264, or VP9), and ffprobe / ffplay for its tests and checks
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev ffmpeg
  # text
  libfreetype-dev libharfbuzz-dev libfribidi-dev libfontconfig-dev fontconfig
  fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
  # servers and command lines (Beast and Asio come with libboost-dev; libpq talks to PostgreSQL)
  libcpp-httplib-dev libtoml11-dev libcli11-dev libboost-dev libpq-dev
  # tests and benchmarks: a throwaway PostgreSQL cluster, nginx as the yardstick, wrk as the load
  postgresql libgtest-dev libgmock-dev libbenchmark-dev nginx-light wrk
  clang libclang-rt-14-dev  # the sanitizer and fuzz runs
  openssl  # the web client test makes a certificate for its HTTPS server
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if ((${#missing[@]} == 0)); then
  echo "install-deps: every package is already installed"
  exit 0
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO="sudo"
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
