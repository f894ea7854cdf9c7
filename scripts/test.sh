#!/usr/bin/env bash
# Installs what is missing, builds the test build (AddressSanitizer and UndefinedBehaviorSanitizer),
# runs the whole test suite through CTest, and then fuzzes the declaration-file reader for a
# bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

# The code follows the project's .clang-format; any difference fails.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# A compiler cache makes a second run, or a second clone, build in minutes; paths are taken
# relative to the checkout so that clones in other folders share it.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVAXITO_TESTS=ON -DVAXITO_SANITIZE=ON -DVAXITO_BENCH=ON "${launcher[@]}"
cmake --build build-test --parallel 2
(cd build-test && ctest --output-on-failure --parallel 2 --timeout 600)

# The reader of declaration files meets any bytes a disk or a user hands it.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVAXITO_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build build-fuzz --parallel 2 --target fuzz_btwstream
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/data/aangiften/*.O21a "$corpus"/
./build-fuzz/fuzz/fuzz_btwstream -max_total_time="${VAXITO_FUZZ_SECONDS:-60}" -rss_limit_mb=4096 \
  -artifact_prefix=build-fuzz/ "$corpus" 2>&1 | tail -n 3
echo "Fuzzing the declaration reader: no crash in ${VAXITO_FUZZ_SECONDS:-60} seconds"

# The reader of VIES answers meets whatever a server or a proxy in between sends.
cmake --build build-fuzz --parallel 2 --target fuzz_viesantwoord
mkdir -p "$corpus/vies"
cp tests/data/vies/* "$corpus/vies"/
./build-fuzz/fuzz/fuzz_viesantwoord -max_total_time="${VAXITO_FUZZ_SECONDS:-60}" -rss_limit_mb=4096 \
  -artifact_prefix=build-fuzz/ "$corpus/vies" 2>&1 | tail -n 3
echo "Fuzzing the VIES answer reader: no crash in ${VAXITO_FUZZ_SECONDS:-60} seconds"
# The ICP import reads whatever file a bookkeeping program or a user hands it.
cmake --build build-fuzz --parallel 2 --target fuzz_csv
csvcorpus=$(mktemp -d)
trap 'rm -rf "$corpus" "$csvcorpus"' EXIT
cp tests/data/csv/* "$csvcorpus"/
./build-fuzz/fuzz/fuzz_csv -max_total_time="${VAXITO_FUZZ_CSV_SECONDS:-30}" -rss_limit_mb=4096 \
  -artifact_prefix=build-fuzz/ "$csvcorpus" 2>&1 | tail -n 3
echo "Fuzzing the ICP import: no crash in ${VAXITO_FUZZ_CSV_SECONDS:-30} seconds"

# The Debian package, from a Release build of its own, checked as a user meets it: unpacked,
# both programs run from there on a first start, desktop entry, metadata and lintian.
./scripts/test-package.sh "$(./scripts/package.sh)"
