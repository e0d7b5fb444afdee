#!/usr/bin/env bash
# Prepares the machine that holds the data of several workstations: the Firebird server from
# Debian's packages, its SYSDBA password, its listener open to the network, the data folder, the
# database, a daily backup; then prints the settings-file lines of the workstations.
# Run it as root on that machine. Each step first looks at what is there: a second run changes
# nothing, and an existing database is never touched.
set -eEuo pipefail

command_line="$0 $*"
repo=$(cd "$(dirname "$0")/.." && pwd)
default_password=plumtrove
password=""
folder=/srv/talvo
port=3050
demo=""
backups=/var/backups/talvo
system_config=/etc/firebird/3.0
config=$system_config
private=""
admin=""
database_file=talvoservice.GDB

usage() {
    cat <<EOF
Usage : $0 [options]   (en root, sur la machine qui garde les données)
  --password MOT     mot de passe de SYSDBA (défaut : celui d'une installation précédente,
                     sinon un mot de passe tiré au hasard, affiché à la fin)
  --folder DOSSIER   dossier des données (défaut : /srv/talvo)
  --port N           port du serveur (défaut : 3050)
  --demo             crée la base avec la société de démonstration
  --backups DOSSIER  dossier des sauvegardes quotidiennes (défaut : /var/backups/talvo)
  --admin PROGRAMME  l'outil talvo-admin (défaut : build/tools/talvo-admin, construit s'il manque)
  --no-system        instance privée : ni paquets, ni service système, ni sauvegarde planifiée ;
                     le serveur tourne sous l'utilisateur courant avec la configuration de --config
  --config DOSSIER   dossier de configuration de Firebird (défaut : $system_config)
EOF
}

fail() { # first line: what went wrong; the next ones: what to do
    echo "ERREUR : $1" >&2
    shift
    for line in "$@"; do echo "  $line" >&2; done
    exit 1
}
unexpected() {
    fail "la commande « $1 » a échoué (ligne $2)." \
        "Corrigez la cause affichée au-dessus, puis relancez ce script : les étapes déjà faites ne seront pas refaites."
}
trap 'unexpected "$BASH_COMMAND" "$LINENO"' ERR

while [ $# -gt 0 ]; do
    case "$1" in
        --password) [ $# -ge 2 ] || fail "--password attend un mot de passe."; password=$2; shift ;;
        --folder) [ $# -ge 2 ] || fail "--folder attend un dossier."; folder=$2; shift ;;
        --port) [ $# -ge 2 ] || fail "--port attend un numéro."; port=$2; shift ;;
        --backups) [ $# -ge 2 ] || fail "--backups attend un dossier."; backups=$2; shift ;;
        --admin) [ $# -ge 2 ] || fail "--admin attend un programme."; admin=$2; shift ;;
        --config) [ $# -ge 2 ] || fail "--config attend un dossier."; config=$2; shift ;;
        --demo) demo=1 ;;
        --no-system) private=1 ;;
        -h | --help) usage; exit 0 ;;
        *) usage >&2; fail "option inconnue : $1" ;;
    esac
    shift
done

[ -z "$password" ] || [[ $password =~ ^[A-Za-z0-9._@%+=,:-]+$ ]] \
    || fail "mot de passe refusé." "Employez seulement des lettres sans accent, des chiffres et . _ - @ % + = , :"
[[ $port =~ ^[0-9]+$ ]] && [ "$port" -ge 1 ] && [ "$port" -le 65535 ] \
    || fail "port invalide : $port" "Donnez un numéro entre 1 et 65535 (--port 3050)."
[[ $folder == /* ]] || fail "le dossier des données doit être un chemin complet : $folder" "Par exemple : --folder /srv/talvo"
[[ $folder != *[:\'\ ]* ]] \
    || fail "le dossier des données ne peut contenir ni « : », ni apostrophe, ni espace : $folder" \
        "Par exemple : --folder /srv/talvo"
folder=${folder%/}
[[ $backups == /* && $backups != *[\'\ ]* ]] \
    || fail "le dossier des sauvegardes doit être un chemin complet, sans espace ni apostrophe : $backups" \
        "Par exemple : --backups /var/backups/talvo"

if [ -n "$private" ]; then
    [[ $config == /* ]] || fail "le dossier de configuration doit être un chemin complet : $config"
    [ "$config" != "$system_config" ] \
        || fail "--no-system demande un dossier de configuration à part." "Donnez-le avec --config DOSSIER."
    owner=$(id -un)
    security_db=$config/security3.fdb
    # Every engine started from here, embedded or server, reads the private configuration.
    export FIREBIRD=$config FIREBIRD_LOCK=$config/lock
else
    [ "$(id -u)" -eq 0 ] || fail "ce script doit être lancé en root." "Relancez-le avec sudo : sudo $command_line"
    [ "$config" = "$system_config" ] \
        || fail "--config ne sert qu'avec --no-system." "Le service système lit toujours $system_config."
    owner=firebird
    security_db=/var/lib/firebird/3.0/system/security3.fdb
fi
# The password is kept, readable by root (or the private instance's owner) only, in the file
# Debian's package and the daily backup read.
password_file=$config/SYSDBA.password
saved_password() {
    [ -r "$password_file" ] || return 0
    sed -n "s/^ *ISC_PASSWORD=[\"']\{0,1\}\([^\"']*\)[\"']\{0,1\} *$/\1/p" "$password_file" | tail -n1
}
if [ -z "$password" ]; then
    # Without one given, the one set by an earlier run stays; the built-in one, known to anyone who
    # has the program, never opens a server to the network.
    password=$(saved_password)
    if [ -z "$password" ] || [ "$password" = "$default_password" ] || [ "$password" = masterkey ] \
        || ! [[ $password =~ ^[A-Za-z0-9._@%+=,:-]+$ ]]; then
        password=$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
        password=${password:0:20}
    fi
fi
export ISC_USER=SYSDBA ISC_PASSWORD=$password

changes=0
did() { echo "  + $*"; changes=$((changes + 1)); }
kept() { echo "  = $*"; }
note() { echo "  ! $*"; }

# ---------------------------------------------------------------------------------------------
echo "Paquets Firebird"
if [ -n "$private" ]; then
    for program in /usr/sbin/firebird /usr/bin/isql-fb /usr/bin/fbsvcmgr /usr/bin/gbak; do
        [ -x "$program" ] || fail "$program est introuvable." "Installez les paquets du projet : scripts/bootstrap.sh"
    done
    kept "déjà installés (instance privée)"
else
    packages=(firebird3.0-server firebird3.0-utils cron)
    missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        kept "déjà installés"
    else
        echo "  installation de ${missing[*]}…"
        { apt-get update -qq \
            && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; } \
            || fail "l'installation de ${missing[*]} a échoué." \
                "Vérifiez que la machine atteint les dépôts Debian (apt-get update), puis relancez ce script."
        did "installés : ${missing[*]}"
    fi
fi

# ---------------------------------------------------------------------------------------------
if [ -n "$private" ]; then
    echo "Instance privée dans $config"
    fb_lib=$(ls -d /usr/lib/*/firebird/3.0 2>/dev/null | head -n1 || true)
    [ -n "$fb_lib" ] || fail "les bibliothèques de Firebird 3 sont introuvables." "Installez-les : scripts/bootstrap.sh"
    if [ -f "$config/firebird.conf" ]; then
        kept "configuration déjà en place"
    else
        mkdir -p "$config/lock"
        for shared in plugins intl firebird.msg; do ln -sfn "$fb_lib/$shared" "$config/$shared"; done
        cp "$fb_lib/plugins.conf" "$config/plugins.conf"
        : >"$config/databases.conf"
        # The package's settings, then what makes the instance private.
        cp "$system_config/firebird.conf" "$config/firebird.conf" 2>/dev/null || : >"$config/firebird.conf"
        cat >>"$config/firebird.conf" <<EOF
SecurityDatabase = $security_db
IpcName = talvo_$port
AuthServer = Srp256, Srp
UserManager = Srp
EOF
        did "configuration créée"
    fi
    if [ -f "$security_db" ]; then
        kept "base de sécurité déjà en place"
    else
        printf "create database '%s';\ncreate user SYSDBA password '%s';\ncommit;\nexit;\n" "$security_db" "$password" \
            | isql-fb -q -user SYSDBA >/dev/null
        [ -f "$security_db" ] || fail "la base de sécurité n'a pas pu être créée ($security_db)." "Vérifiez les droits sur $config."
        did "base de sécurité créée, avec SYSDBA"
    fi
fi

# ---------------------------------------------------------------------------------------------
echo "Écoute du réseau (port $port)"
conf=$config/firebird.conf
[ -f "$conf" ] || fail "$conf est introuvable." "Réinstallez le serveur : apt-get install --reinstall firebird3.0-server"
conf_changed=""
active_value() { # the value of the last uncommented line of a setting, empty when none
    sed -n "s/^[[:space:]]*$1[[:space:]]*=[[:space:]]*\(.*[^[:space:]]\)[[:space:]]*$/\1/p" "$conf" | tail -n1
}
has_active() { grep -q "^[[:space:]]*$1[[:space:]]*=" "$conf"; }
# The package listens on the loopback only: the other workstations would be refused.
if has_active RemoteBindAddress; then
    sed -i "s/^[[:space:]]*RemoteBindAddress[[:space:]]*=/# (ouvert au réseau par setup-server.sh) &/" "$conf"
    conf_changed=1
    did "le serveur écoute désormais le réseau (RemoteBindAddress retiré de $conf)"
else
    kept "le serveur écoute déjà le réseau"
fi
current_port=$(active_value RemoteServicePort)
if [ "${current_port:-3050}" = "$port" ]; then
    kept "port $port"
else
    if has_active RemoteServicePort; then
        sed -i "s/^[[:space:]]*RemoteServicePort[[:space:]]*=.*/RemoteServicePort = $port/" "$conf"
    else
        echo "RemoteServicePort = $port" >>"$conf"
    fi
    conf_changed=1
    did "port $port"
fi

# ---------------------------------------------------------------------------------------------
echo "Dossier des données $folder"
if [ -d "$folder" ]; then
    if [ "$(stat -c %U "$folder")" = "$owner" ]; then
        kept "existe déjà, à $owner"
    else
        chown "$owner:" "$folder"
        chmod 0770 "$folder"
        did "remis à $owner (le serveur doit pouvoir y écrire)"
    fi
else
    mkdir -p "$folder" 2>/dev/null || fail "le dossier $folder n'a pas pu être créé." "Vérifiez le chemin donné à --folder."
    chown "$owner:" "$folder"
    chmod 0770 "$folder"
    did "créé, à $owner"
fi

# ---------------------------------------------------------------------------------------------
systemd=""
[ -z "$private" ] && [ -d /run/systemd/system ] && systemd=1
service=firebird3.0
pid_file=$config/firebird.pid

answers() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }
running() {
    if [ -n "$private" ]; then
        [ -f "$pid_file" ] && kill -0 "$(cat "$pid_file")" 2>/dev/null
    elif [ -n "$systemd" ]; then
        systemctl is-active --quiet "$service"
    else
        pidof fbguard >/dev/null # as the package's init script checks; a lone firebird may be anyone's
    fi
}
log_hint() {
    if [ -n "$private" ]; then
        echo "Voyez son journal : $config/firebird.log"
    else
        echo "Voyez son journal : /var/log/firebird/firebird3.0.log"
    fi
}
start_server() {
    if answers; then
        fail "le port $port est déjà pris par un autre programme." "Arrêtez ce programme, ou choisissez un autre port avec --port."
    fi
    if [ -n "$private" ]; then
        setsid /usr/sbin/firebird </dev/null >>"$config/firebird.log" 2>&1 &
        echo $! >"$pid_file"
    elif [ -n "$systemd" ]; then
        systemctl start "$service" || fail "le service $service ne démarre pas." "$(log_hint)" "Et : systemctl status $service"
    else
        service "$service" start >/dev/null || fail "le service $service ne démarre pas." "$(log_hint)"
    fi
    for _ in $(seq 100); do
        answers && return 0
        sleep 0.2
    done
    fail "le serveur Firebird ne répond pas sur le port $port." "$(log_hint)"
}
stop_server() {
    if [ -n "$private" ]; then
        kill "$(cat "$pid_file")" 2>/dev/null || true
    elif [ -n "$systemd" ]; then
        systemctl stop "$service"
    else
        service "$service" stop >/dev/null
    fi
    for i in $(seq 150); do
        running || answers || return 0
        # A private server of tests has nothing to lose: a slow shutdown on a busy machine is cut short.
        [ -n "$private" ] && [ "$i" -eq 50 ] && kill -9 "$(cat "$pid_file")" 2>/dev/null
        sleep 0.2
    done
    fail "le serveur Firebird ne s'arrête pas." "Arrêtez-le à la main, puis relancez ce script."
}

echo "Serveur Firebird"
if running; then
    if [ -n "$conf_changed" ]; then
        stop_server
        start_server
        did "redémarré avec la nouvelle configuration"
    else
        kept "tourne déjà"
    fi
else
    start_server
    did "démarré"
fi
if [ -n "$systemd" ]; then
    if systemctl is-enabled --quiet "$service"; then
        kept "démarre avec la machine"
    else
        systemctl enable --quiet "$service"
        did "démarrera avec la machine"
    fi
elif [ -z "$private" ]; then
    if ls /etc/rc2.d/S*"$service" >/dev/null 2>&1; then
        kept "démarre avec la machine (script /etc/init.d/$service)"
    else
        update-rc.d "$service" defaults >/dev/null
        update-rc.d "$service" enable >/dev/null
        did "démarrera avec la machine (script /etc/init.d/$service)"
    fi
    note "systemd ne tourne pas ici : si cette machine est un conteneur, qui ne lance pas les services"
    note "à son démarrage, ajoutez « service $service start » à sa commande de démarrage."
else
    note "instance privée : le serveur (processus $(cat "$pid_file")) ne redémarrera pas avec la machine."
fi

# ---------------------------------------------------------------------------------------------
echo "Mot de passe de SYSDBA"
password_accepted() { fbsvcmgr "127.0.0.1/$port:service_mgr" -info_server_version >/dev/null 2>&1; }
password_saved() { [ "$(saved_password)" = "$password" ] && [ "$(stat -c %a "$password_file")" = 600 ]; }
# Debian's own copy of the password, which its maintenance tools and our backup read; a second run
# finds it there.
save_password() {
    touch "$password_file"
    chmod 0600 "$password_file"
    if grep -q '^ *ISC_PASSWORD=' "$password_file"; then
        sed -i "s/^ *ISC_PASSWORD=.*/ISC_PASSWORD=\"$password\"/" "$password_file"
    else
        printf 'ISC_USER=sysdba\nISC_PASSWORD="%s"\n' "$password" >>"$password_file"
    fi
}
kept_in="gardé dans $password_file, lisible par $(id -un) seul"
if password_accepted && password_saved; then
    kept "déjà en place ($kept_in)"
elif password_accepted; then
    save_password
    did "$kept_in"
else
    # The security database can only be changed while the server has it closed.
    stop_server
    sql_password=${password//\'/\'\'}
    printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\nexit;\n" "$sql_password" \
        | isql-fb -q -user SYSDBA "$security_db" >/dev/null \
        || fail "le mot de passe n'a pas pu être changé dans $security_db." "$(log_hint)"
    if [ -z "$private" ]; then
        chown firebird:firebird "$security_db"
        chmod 0660 "$security_db"
    fi
    save_password
    start_server
    password_accepted || fail "le serveur refuse encore le mot de passe de SYSDBA." "$(log_hint)"
    did "mis à jour ($kept_in)"
fi

# ---------------------------------------------------------------------------------------------
find_admin() {
    [ -n "$admin" ] || admin=$repo/build/tools/talvo-admin
    [ -x "$admin" ] && return 0
    [ "$admin" = "$repo/build/tools/talvo-admin" ] || fail "talvo-admin est introuvable : $admin" "Indiquez l'outil avec --admin."
    echo "  construction de talvo-admin…"
    { "$repo/scripts/bootstrap.sh" && cmake -S "$repo" -B "$repo/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null \
        && cmake --build "$repo/build" --target talvo-admin >/dev/null; } \
        || fail "talvo-admin n'a pas pu être construit." "Lancez scripts/build.sh pour voir l'erreur, puis relancez ce script."
}

echo "Base de données"
database=$folder/$database_file
server_name=127.0.0.1/$port:$database
created=""
if [ -e "$database" ]; then
    kept "existe déjà : $database (laissée telle quelle)"
else
    find_admin
    "$admin" create "$server_name" ${demo:+--demo} >/dev/null \
        || fail "la base n'a pas pu être créée dans $folder." \
            "Le message de talvo-admin est au-dessus ; corrigez sa cause, puis relancez ce script."
    did "créée : $database${demo:+ (société de démonstration)}"
    created=1
fi

# ---------------------------------------------------------------------------------------------
echo "Sauvegarde quotidienne"
install_if_changed() { # source, target, mode, what
    if [ -f "$2" ] && cmp -s "$1" "$2"; then
        kept "$4 : déjà en place ($2)"
    else
        install -D -m "$3" "$1" "$2"
        did "$4 : mis en place ($2)"
    fi
}
if [ -n "$private" ]; then
    kept "aucune (instance privée)"
else
    find_admin
    install_if_changed "$admin" /usr/local/bin/talvo-admin 0755 "talvo-admin"
    install_if_changed "$repo/scripts/daily-backup.sh" /usr/local/sbin/talvo-sauvegarde 0755 "programme de sauvegarde"
    job=$(mktemp)
    cat >"$job" <<EOF
#!/bin/sh
# Installé par setup-server.sh : sauvegarde de la base Talvo, les 14 dernières gardées.
exec /usr/local/sbin/talvo-sauvegarde '$server_name' '$backups' 14 >>/var/log/talvo-sauvegarde.log 2>&1
EOF
    install_if_changed "$job" /etc/cron.daily/talvo-sauvegarde 0755 "tâche quotidienne"
    rm -f "$job"
    if [ -d "$backups" ]; then
        kept "dossier des sauvegardes : déjà en place ($backups)"
    else
        install -d -m 0700 "$backups"
        did "dossier des sauvegardes : créé ($backups)"
    fi
    if [ -n "$systemd" ]; then
        if ! systemctl is-enabled --quiet cron || ! systemctl is-active --quiet cron; then
            systemctl enable --now --quiet cron
            did "cron démarré"
        fi
    elif ! pidof cron >/dev/null; then
        note "cron ne tourne pas ici : sans lui, pas de sauvegarde quotidienne. Lancez « service cron start »"
        note "(et, dans un conteneur, ajoutez-le à sa commande de démarrage)."
    fi
fi

# ---------------------------------------------------------------------------------------------
host=$(hostname 2>/dev/null || cat /proc/sys/kernel/hostname)
address=""
for a in $(hostname -I 2>/dev/null || true); do
    if [[ $a =~ ^[0-9.]+$ && $a != 127.* ]]; then
        address=$a
        break
    fi
done
[ -n "$address" ] || address=127.0.0.1
port_part=""
[ "$port" = 3050 ] || port_part=/$port

echo
if [ "$changes" -eq 0 ]; then
    echo "Tout était déjà en place : rien n'a été changé."
else
    echo "Le serveur est prêt."
fi
if [ -n "$created" ]; then
    echo
    # The user that talvo-admin create puts in a new base, or the demonstration's administrator.
    echo "Pour entrer dans le programme : utilisateur ADMIN, mot de passe ADMIN."
    [ -n "$demo" ] || echo "À la première connexion, le programme demande de choisir un autre mot de passe."
fi
echo
echo "Sur chaque poste, mettez ces lignes dans le fichier CheminBase.ini :"
echo
echo "[CheminBase]"
echo "Rep=$host$port_part:$folder"
if [ "$password" != "$default_password" ]; then
    echo "User=SYSDBA"
    echo "Password=$password"
fi
echo
echo "Si les postes ne connaissent pas le nom « $host », écrivez à sa place l'adresse $address :"
echo "Rep=$address$port_part:$folder"
