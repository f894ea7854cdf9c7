#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, when they are missing.
# Safe to run again; works as root or through sudo.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache
  qt6-base-dev libgl-dev
  libpugixml-dev libcurl4-openssl-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxerces-c-dev
  clang-14 libclang-rt-14-dev clang-format
  fonts-liberation qtkeychain-qt6-dev
  xvfb xauth poppler-utils
  libreoffice-writer-nogui
  lintian desktop-file-utils appstream file dpkg-dev fakeroot bash-completion
  libxmlsec1-dev libssl-dev xmlsec1 openssl
  qt6-tools-dev qt6-documentation-tools qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
