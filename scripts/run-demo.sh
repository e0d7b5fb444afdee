#!/usr/bin/env bash
# Builds the program, creates the demonstration database under run/ when it is missing, and starts
# the program on it. An optional first argument names the kind of company: services (the default),
# transport or assurance; each has its own folder under run/.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=services
case "${1:-}" in
  services|transport|assurance) kind=$1; shift ;;
esac
scripts/build.sh
top=$(pwd)
run=run
[ "$kind" = services ] || run="run-$kind"
mkdir -p "$run/base" "$run/poste"
if [ ! -f "$run/base/talvoservice.GDB" ]; then
  build/tools/talvo-admin create "$run/base/talvoservice.GDB" --demo "$kind"
fi
# The program reads ..\CheminBase.ini from its working folder.
if [ ! -f "$run/CheminBase.ini" ]; then
  printf '[CheminBase]\r\nRep=%s\r\n' "$top/$run/base" > "$run/CheminBase.ini"
fi
cd "$run/poste"
exec "$top/build/src/talvo" "$@"
