#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the fuzz drivers (clang) and the benchmarks need.
set -euo pipefail
packages=(
  build-essential clang libclang-rt-14-dev cmake ninja-build ccache pkg-config mold
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev qt6-pdf-dev libqt6charts6-dev
  qt6-multimedia-dev qt6-httpserver-dev libqt6sql6-sqlite libqt6opengl6-dev
  qcoro-qt6-dev libboost-json1.81-dev libssl-dev libcurl4-openssl-dev
  libxlsxwriter-dev libzip-dev libzxing-dev libcups2-dev libxcb1-dev libfontconfig-dev
  qt6-translations-l10n
  fonts-inter fonts-material-design-icons-iconfont fonts-font-awesome fonts-roboto
  openssl
  cups
  poppler-utils
)
# Receipts are checked by the npm package npos under node: Debian's nodejs and npm, unless the
# machine already has node and npm of its own.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The receipt decoder's packages, exactly as locked, without install scripts and without npos's optional
# packages (the decoder needs none of them: 11 packages instead of 108).
npos_dir="$(cd "$(dirname "$0")/.." && pwd)/tests/npos"
if [ ! -d "$npos_dir/node_modules/npos" ]; then
  (cd "$npos_dir" && npm ci --ignore-scripts --omit=optional --no-audit --no-fund --loglevel=error)
fi
