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
  cmake -S . -B "$dir" -G Ninja -DVORL_WERROR=$werror -DVORL_BENCH=OFF -DVORL_TESTS=ON "$@"
  cmake --build "$dir"
  (cd "$dir" && ctest --output-on-failure -j "$(nproc)")
}
build_and_test build-test -DCMAKE_BUILD_TYPE=Debug -DVORL_SANITIZE=ON
build_and_test build-rel -DCMAKE_BUILD_TYPE=RelWithDebInfo
