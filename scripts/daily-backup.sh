#!/usr/bin/env bash
# The daily backup of the server's database: one file per run in the folder, the newest kept and
# the older ones removed, only once the new one is complete. Installed by setup-server.sh as
# /usr/local/sbin/talvo-sauvegarde and run by cron.
# The password is ISC_PASSWORD when set, else the one Debian's Firebird package keeps in step.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "Usage : $0 BASE DOSSIER [NOMBRE GARDÉ, 14 par défaut]" >&2
    exit 2
fi
database=$1
folder=$2
keep=${3:-14}
admin=${TALVO_ADMIN:-/usr/local/bin/talvo-admin}
password_file=/etc/firebird/3.0/SYSDBA.password

say() { echo "$(date '+%Y-%m-%d %H:%M:%S') $*"; }
[[ $keep =~ ^[1-9][0-9]*$ ]] || { say "ERREUR : nombre de sauvegardes à garder invalide : $keep" >&2; exit 1; }
if [ -z "${ISC_PASSWORD:-}" ] && [ -r "$password_file" ]; then
    # shellcheck disable=SC1090
    . "$password_file"
fi
if [ -n "${ISC_PASSWORD:-}" ]; then
    export ISC_USER=${ISC_USER:-SYSDBA} ISC_PASSWORD
fi

mkdir -p "$folder"
file=$folder/talvoservice-$(date +%Y-%m-%d_%H%M%S).fbk
if ! "$admin" backup "$database" "$file"; then
    say "ERREUR : la sauvegarde de $database a échoué ; les sauvegardes précédentes sont gardées." >&2
    exit 1
fi
say "sauvegarde faite : $file"

# Names sort by date; only this script's own files are counted.
mapfile -t all < <(find "$folder" -maxdepth 1 -type f -name 'talvoservice-*.fbk' -printf '%f\n' | sort)
for ((i = 0; i < ${#all[@]} - keep; i++)); do
    rm -f -- "$folder/${all[i]}"
    say "ancienne sauvegarde retirée : ${all[i]}"
done
