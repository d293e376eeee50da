#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in both builds: the sanitizer build
# (AddressSanitizer with leak detection, UBSan) in build-test/, and the optimised build that the run
# command makes (RelWithDebInfo) in build-rel/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" = 0 ]; then bash scripts/install-deps.sh; fi
werror=OFF
[ -n "${CI:-}" ] && werror=ON
build_and_test() {
  local dir=$1
  shift
  local jobs=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DVORL_WERROR=$werror -DVORL_BENCH=OFF -DVORL_TESTS=ON "$@"
  cmake --build "$dir"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}
# The sanitizer build's tests keep the processors busy: one per processor. The optimised build's tests
# mostly wait for their answers and routes (a run on two cores used half of their time), so twice as many.
build_and_test build-test "$(nproc)" -DCMAKE_BUILD_TYPE=Debug -DVORL_SANITIZE=ON
build_and_test build-rel "$((2 * $(nproc)))" -DCMAKE_BUILD_TYPE=RelWithDebInfo
