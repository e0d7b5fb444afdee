#!/usr/bin/env bash
# Builds the program, creates the demonstration database and its settings file under run/ when
# they are missing, and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
top=$(pwd)
mkdir -p run/base run/poste
if [ ! -f run/base/talvoservice.GDB ]; then
  build/tools/talvo-admin create run/base/talvoservice.GDB --demo
fi
# The program reads ..\CheminBase.ini from its working folder.
if [ ! -f run/CheminBase.ini ]; then
  printf '[CheminBase]\r\nRep=%s\r\n' "$top/run/base" > run/CheminBase.ini
fi
cd run/poste
exec "$top/build/src/talvo" "$@"
