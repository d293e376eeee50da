#!/usr/bin/env bash
# Builds the libFuzzer drivers (Debian's clang, AddressSanitizer and UBSan), replays every input
# that once made one fail, then fuzzes each driver for a bounded time (VORL_FUZZ_SECONDS, 60 s),
# with fuzz/<driver>.dict as its dictionary where there is one.
# New findings land in build-fuzz/ as crash-*, leak-* or timeout-* files: add each to
# fuzz/regressions/<driver>/ once it is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${VORL_FUZZ_SECONDS:-60}
CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-fuzz
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
for name in json xlsx; do
  driver=build-fuzz/fuzz_$name
  mapfile -t regressions < <(find "fuzz/regressions/$name" -type f | sort)
  if [ ${#regressions[@]} -gt 0 ]; then
    "$driver" -runs=1 "${regressions[@]}"
  fi
  work=build-fuzz/corpus-$name
  mkdir -p "$work"
  dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  "$driver" -max_total_time="$seconds" -max_len=65536 -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    "${dict[@]}" -artifact_prefix=build-fuzz/ "$work" "fuzz/corpus/$name" 2>&1 | tail -n 12
  [ "${PIPESTATUS[0]}" -eq 0 ]
done
