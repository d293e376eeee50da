#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in service with its demo firm on loopback
# and starts vorl_rezed configured for it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" = 0 ]; then bash scripts/install-deps.sh; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORL_TESTS=OFF -DVORL_BENCH=OFF
cmake --build build

port=${VORL_DEMO_PORT:-18080}
config=$(mktemp --suffix=.ini)
./build/vorl_servis --port "$port" --demo-config "$config" &
servis=$!
trap 'kill $servis 2>/dev/null || true; rm -f "$config"' EXIT
for _ in $(seq 1 50); do [ -s "$config" ] && break; sleep 0.1; done

echo "Stand-in service: http://127.0.0.1:$port"
echo "Demo sign-in: e-mail demo@vorlrezed.test, password demo1234"
VORL_REZED_CONFIG="$config" ./build/vorl_rezed "$@"
