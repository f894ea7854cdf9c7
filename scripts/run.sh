#!/usr/bin/env bash
# Installs what is missing, builds the program and starts its main window on a realistic client,
# imported from examples/ into the storage area. Without a display it says so and shows the same
# client through vaxito-cli.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel 2
cli=./build/src/vaxito-cli

map="${VAXITO_DEMO_DIR:-$HOME/Vaxito2021}"
mkdir -p "$map"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  [ -e "$map/maandaangever.O21a" ] || "$cli" import examples/maandaangever.json "$map/maandaangever"
  exec ./build/src/vaxito "$map/maandaangever.O21a"
fi
echo "Geen beeldscherm gevonden (DISPLAY en WAYLAND_DISPLAY zijn leeg): het voorbeeld wordt met vaxito-cli getoond."
echo
"$cli" --help
echo
echo "== examples/maandaangever.json -> $map/maandaangever.O21a"
"$cli" import examples/maandaangever.json "$map/maandaangever"
echo "== as it stood on 15 October 2021, while the September return was due:"
"$cli" --today 15102021 show "$map/maandaangever"
