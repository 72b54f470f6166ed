#!/usr/bin/env bash
# Installs the Debian packages that building and running the programs need;
# with --tests also every peer and checker the tests use (under CI=true a
# test whose peer is missing fails; see tests/peerrequired.h), with --modbus-demo
# what the Modbus demo's slave needs. Idempotent: it touches apt only when
# something is missing.
set -euo pipefail

packages=(
  # build tools
  cmake ninja-build g++ ccache pkg-config
  # Qt 5
  qtbase5-dev libqt5sql5-sqlite qtscript5-dev libqt5charts5-dev
  qtmultimedia5-dev libqt5serialport5-dev libqt5svg5-dev libqcustomplot-dev
  # the media player shape plays through the GStreamer back end
  libqt5multimedia5-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # fonts: Liberation Sans has Arial's metrics (the newer one of the two
  # draws the gauges' scale numbers, as their recorded pictures show);
  # WenQuanYi draws the Chinese captions and words of the letter keyboard
  fonts-liberation fonts-liberation2 fonts-dejavu-core fonts-wqy-microhei
  # the build makes the pinyin dictionary with Python's sqlite3
  python3
  # the designer's HTML export copies this script library into every site
  libjs-jquery
  # the designer's command and tree pictures are rendered from this theme
  breeze-icon-theme
)

test_packages=(
  # independent peers and checkers used by the tests
  python3 python3-pymodbus python3-serial-asyncio python3-shapely python3-svgelements python3-numpy python3-webcolors
  # spline references: the connector smoothing, the chart geometry
  python3-scipy
  # writes and reads back DXF drawings (reader fixtures, writer checks)
  python3-ezdxf
  # graph checks of the automatic layouts and the layered layout's benchmark peer
  python3-networkx graphviz
  # independent barcode decoders and a second barcode encoder
  zbar-tools dmtx-utils zint
  socat libmodbus-dev mbpoll libmuparser-dev libxml2-utils pcre2-utils librsvg2-bin tshark xvfb xdotool imagemagick
  sqlite3 libsqlite3-dev mariadb-server libqt5sql5-mysql
  # scalable icons the SVG import is compared on
  adwaita-icon-theme
  # report PDF read-back, test pictures and clips
  poppler-utils python3-pil pngcheck gstreamer1.0-tools
  # lupdate and lrelease read the designer forms in the translation test
  qttools5-dev-tools
  # a window manager, so that the designer's window can be maximised under Xvfb
  openbox
  # the other program on the page editor's clipboard under Xvfb
  xclip
  # renders the exported HTML site headless, with the network blocked
  chromium
  # the portable Windows layer's probe built for Windows and run under wine
  g++-mingw-w64-x86-64 wine wine64
  # the demo's run command checked against the checkout; chattr locks a
  # file root may not write
  git e2fsprogs
)

case "${1:-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  --modbus-demo) packages+=(python3-pymodbus) ;;
  *) echo "usage: $0 [--tests | --modbus-demo]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "wireshark-common wireshark-common/install-setuid boolean false" | $SUDO debconf-set-selections 2>/dev/null || true
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
