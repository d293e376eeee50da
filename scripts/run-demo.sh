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
# The stand-in writes the configuration once it listens; it ends at once when it cannot.
for _ in $(seq 1 600); do
    [ -s "$config" ] && break
    kill -0 "$servis" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$config" ] || ! kill -0 "$servis" 2>/dev/null; then
    echo "run-demo: the stand-in service did not start on 127.0.0.1:$port (is the port taken?)." >&2
    echo "run-demo: choose a free port with VORL_DEMO_PORT, e.g. VORL_DEMO_PORT=18081 bash scripts/run-demo.sh" >&2
    exit 1
fi

echo "Stand-in service: http://127.0.0.1:$port"
echo "Demo sign-in: e-mail demo@vorlrezed.test, password demo1234"
VORL_REZED_CONFIG="$config" ./build/vorl_rezed "$@"
