#!/usr/bin/env bash
# Builds everything and runs every test (screens on Qt's offscreen platform).
#   scripts/test.sh                 the usual build, in build/
#   scripts/test.sh --sanitize      a build with the address, undefined-behaviour and float-cast-overflow
#                                   sanitizers, in build-sanitize/; any report fails the test
# Further arguments go to ctest (for example -R DatasetTest).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build_dir=build-sanitize
  TALVO_BUILD_DIR="$build_dir" scripts/build.sh -DTALVO_SANITIZE=ON
  # The engine and Qt keep memory until the process ends by design: leaks are not looked for.
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  scripts/build.sh
fi
export QT_QPA_PLATFORM=offscreen
cd "$build_dir"
ctest --output-on-failure -j2 --timeout 900 "$@"
