#!/usr/bin/env bash
# Installs what is missing, then configures and builds everything in build/ (or in the folder
# TALVO_BUILD_DIR names). Further arguments go to CMake: scripts/build.sh -DTALVO_SANITIZE=ON
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
build_dir="${TALVO_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVO_TEST_AREAS= "$@" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
