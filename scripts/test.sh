#!/usr/bin/env bash
# Installs what is missing, builds the test build (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs the whole test suite through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVAXITO_TESTS=ON -DVAXITO_SANITIZE=ON
cmake --build build-test --parallel 2
cd build-test
ctest --output-on-failure --parallel 2 --timeout 600
