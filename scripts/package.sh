#!/usr/bin/env bash
# Builds the Debian package (build-pkg/vaxito_<version>_<arch>.deb) from a Release build of its
# own, with only what the package installs, and prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B build-pkg -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVAXITO_TESTS=OFF -DVAXITO_BENCH=OFF -DVAXITO_SANITIZE=OFF -DVAXITO_FUZZ=OFF \
  "${launcher[@]}" >/dev/null
# The package target builds the installed programs first; CPack then installs them into its
# staging folder and asks dpkg-shlibdeps for the dependencies.
rm -f build-pkg/vaxito_*.deb
if ! cmake --build build-pkg --parallel 2 --target package >build-pkg/package.log 2>&1; then
  tail -n 40 build-pkg/package.log >&2
  exit 1
fi
ls build-pkg/vaxito_*.deb
