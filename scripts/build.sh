#!/usr/bin/env bash
# Installs what is missing, then configures and builds everything in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVO_TEST_AREAS="db;schema;money;pictures;reports;app;screens;sales;clients;wip;server;bank" >/dev/null
cmake --build build -j"$(nproc)"
