#!/usr/bin/env bash
# The Ansible collection velmora.qor on a fleet of 20 test hosts on this
# machine: one sshd of the test's own (its port, host key and configuration)
# listening on the loopback addresses 127.0.0.10 to 127.0.0.29, one
# inventory host per address, each with its own HOME, settings and key,
# working directory and backup folder. Nothing is reached beyond loopback.
#
# Needs the default preset built (qor and velmora-sample), ansible-core and
# openssh-server. Usage: scripts/fleet-test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
bin=$(realpath "${1:-build/default}")/bin
hosts=20

for tool in /usr/sbin/sshd ssh-keygen ansible-playbook ansible-galaxy "$bin/qor" "$bin/velmora-sample"; do
  command -v "$tool" >/dev/null || { echo "fleet-test: falta $tool" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-fleet.XXXXXX")
sshd_pids=()
cleanup() {
  local pid
  for pid in "${sshd_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# --- the hosts' files --------------------------------------------------------
# Every host its own key: the same sample data enciphered differently.
for ((i = 0; i < hosts; i++)); do
  h=$work/hosts/h$i
  mkdir -p "$h/home" "$h/config" "$h/data"
  XDG_CONFIG_HOME=$h/config "$bin/qor" init >/dev/null
  XDG_CONFIG_HOME=$h/config "$bin/velmora-sample" "$h/qor" >/dev/null
done

# --- sshd on loopback --------------------------------------------------------
ssh=$work/ssh
mkdir -p "$ssh"
chmod 700 "$ssh"
ssh-keygen -q -t ed25519 -N '' -f "$ssh/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$ssh/client_key"
cp "$ssh/client_key.pub" "$ssh/authorized_keys"
# A free port of our own (ss lists the ones taken).
port=$((20000 + RANDOM % 20000))
while ss -Hltn "sport = :$port" 2>/dev/null | grep -q .; do port=$((port + 1)); done
# sshd listens on at most 16 addresses: one daemon for each ten hosts.
per_daemon=10
common="HostKey $ssh/host_key
AuthorizedKeysFile $ssh/authorized_keys
AllowUsers $(id -un)
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
MaxStartups 64:30:128
MaxSessions 64"
known=$ssh/known_hosts
: >"$known"
for ((i = 0; i < hosts; i++)); do
  echo "[127.0.0.$((10 + i))]:$port $(cut -d' ' -f1-2 "$ssh/host_key.pub")" >>"$known"
done
# Root's sshd wants its privilege separation folder.
if [[ "$(id -u)" == 0 && ! -d /run/sshd ]]; then mkdir -p /run/sshd && chmod 755 /run/sshd; fi
for ((d = 0; d * per_daemon < hosts; d++)); do
  config=$ssh/sshd_config.$d
  {
    echo "Port $port"
    for ((i = d * per_daemon; i < hosts && i < (d + 1) * per_daemon; i++)); do
      echo "ListenAddress 127.0.0.$((10 + i))"
    done
    echo "PidFile $ssh/sshd.$d.pid"
    echo "$common"
  } >"$config"
  /usr/sbin/sshd -f "$config" -E "$ssh/sshd.$d.log"
  for _ in $(seq 50); do [[ -s "$ssh/sshd.$d.pid" ]] && break; sleep 0.1; done
  if [[ ! -s "$ssh/sshd.$d.pid" ]]; then
    cat "$ssh/sshd.$d.log" >&2
    echo "fleet-test: sshd no arrancó" >&2
    exit 1
  fi
  sshd_pids+=("$(cat "$ssh/sshd.$d.pid")")
done

# --- Ansible -------------------------------------------------------------------
inventory=$work/inventory.ini
{
  echo "[qor_machines]"
  for ((i = 0; i < hosts; i++)); do
    h=$work/hosts/h$i
    echo "h$i ansible_host=127.0.0.$((10 + i)) qor_home=$h/home qor_config=$h/config" \
      "qor_data=$h/data qor_dir=$h/qor"
  done
  echo "[qor_machines:vars]"
  echo "ansible_port=$port"
  echo "ansible_user=$(id -un)"
  echo "ansible_python_interpreter=/usr/bin/python3"
  echo "qor_program=$bin/qor"
} >"$inventory"
export ANSIBLE_CONFIG=$work/ansible.cfg
cat >"$ANSIBLE_CONFIG" <<EOF
[defaults]
inventory = $inventory
forks = $hosts
collections_path = $work/collections
local_tmp = $work/ansible-local
remote_tmp = $work/ansible-remote
host_key_checking = True
interpreter_python = /usr/bin/python3
stdout_callback = json
[ssh_connection]
pipelining = True
control_path_dir = $work/cp
ssh_args = -o IdentitiesOnly=yes -i $ssh/client_key -o UserKnownHostsFile=$known -o ControlMaster=auto -o ControlPersist=60s
EOF
ansible-galaxy collection install "$repo/contrib/ansible/velmora/qor" -p "$work/collections" >/dev/null

# Each host's qor runs with its own HOME, settings and data folder.
cat >"$work/change.yml" <<'EOF'
- name: Change the head office's server address on every machine
  hosts: qor_machines
  gather_facts: false
  environment:
    HOME: "{{ qor_home }}"
    XDG_CONFIG_HOME: "{{ qor_config }}"
    XDG_DATA_HOME: "{{ qor_data }}"
  tasks:
    - name: Head office server
      velmora.qor.qor_config:
        path: "{{ qor_dir }}"
        qor: "{{ qor_program }}"
        connections:
          - name: Casa Matriz
            server: "{{ server }}"
            port: "{{ port | default(21) }}"
EOF
cat >"$work/info.yml" <<'EOF'
- name: Report the head office's server on every machine
  hosts: qor_machines
  gather_facts: false
  environment:
    HOME: "{{ qor_home }}"
    XDG_CONFIG_HOME: "{{ qor_config }}"
    XDG_DATA_HOME: "{{ qor_data }}"
  tasks:
    - name: Read
      velmora.qor.qor_info:
        path: "{{ qor_dir }}"
        qor: "{{ qor_program }}"
      register: qor
    - name: The new server is there
      ansible.builtin.assert:
        that:
          - (qor.connections | selectattr('name', 'equalto', 'Casa Matriz') | first).server == server
          - qor.mail.password is not defined
          - qor.state is match('sha256:')
EOF

# Runs a playbook; its JSON report goes to $work/last.json.
play() {
  local started=$SECONDS rc=0
  ansible-playbook "$@" >"$work/last.json" 2>"$work/last.err" || rc=$?
  echo "  ansible-playbook $*: $((SECONDS - started)) s, código $rc"
  return 0
}
# Fails unless every host's recap has the given counts (changed, failures).
expect_stats() {
  python3 - "$work/last.json" "$hosts" "$1" "$2" <<'EOF'
import json, sys
report = json.load(open(sys.argv[1]))
hosts, changed, failures = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
stats = report["stats"]
bad = {h: s for h, s in stats.items()
       if s["changed"] != changed or s["failures"] != failures or s["unreachable"]}
if len(stats) != hosts or bad:
    sys.exit("recap inesperado (%d hosts): %s" % (len(stats), json.dumps(bad)))
EOF
}
# Every host's task results carry this text in their messages.
expect_message() {
  python3 - "$work/last.json" "$1" <<'EOF'
import json, sys
report = json.load(open(sys.argv[1]))
results = report["plays"][0]["tasks"][0]["hosts"]
missing = [h for h, r in results.items() if sys.argv[2] not in r.get("msg", "")]
if missing:
    sys.exit("sin el mensaje en: %s (%s)" % (missing, results[missing[0]].get("msg")))
EOF
}
fingerprint() { (cd "$work/hosts" && find . \( -path '*/qor/*' -o -path '*/data/*' \) -type f | sort | xargs sha256sum); }
backups() { find "$work/hosts" -path '*/copias/*/*' -name copia.txt | wc -l; }

# Plain forms before, to compare with afterwards.
for ((i = 0; i < hosts; i++)); do
  h=$work/hosts/h$i
  for f in Qorconf Qorconex; do
    XDG_CONFIG_HOME=$h/config "$bin/qor" decrypt "$h/qor/$f.cfg" "$h/$f.before"
  done
  cp "$h/qor/config.ini" "$h/config.ini.before"
done

fail() { echo "fleet-test: $*" >&2; exit 1; }
started=$SECONDS
echo "Flota de $hosts hosts en 127.0.0.10-$((9 + hosts)), sshd en el puerto $port:"

play "$work/change.yml" -e server=ftp.nueva-matriz.example
expect_stats 1 0 || fail "la primera pasada debía cambiar todos los hosts"
[[ "$(backups)" == "$hosts" ]] || fail "se esperaba una copia por host, hay $(backups)"

before=$(fingerprint)
play "$work/change.yml" -e server=ftp.nueva-matriz.example
expect_stats 0 0 || fail "la segunda pasada no debía cambiar nada"
[[ "$(fingerprint)" == "$before" ]] || fail "la segunda pasada escribió archivos"

play "$work/change.yml" --check -e server=ftp.otra.example
expect_stats 1 0 || fail "la comprobación debía anunciar el cambio en todos los hosts"
[[ "$(fingerprint)" == "$before" ]] || fail "la comprobación escribió archivos"

play "$work/change.yml" -e server=ftp.otra.example -e port=70000
expect_stats 0 1 || fail "un puerto imposible debía fallar en todos los hosts"
expect_message "no cabe en el registro" || fail "falta el mensaje del puerto"
[[ "$(fingerprint)" == "$before" ]] || fail "el puerto rechazado escribió archivos"

play "$work/info.yml" -e server=ftp.nueva-matriz.example
expect_stats 0 0 || fail "qor_info no informó del servidor nuevo"

# Deciphered, each host holds exactly the records it held, the head office's
# server (record 1, bytes 59 to 108) excepted; config.ini is untouched.
for ((i = 0; i < hosts; i++)); do
  h=$work/hosts/h$i
  for f in Qorconf Qorconex; do
    XDG_CONFIG_HOME=$h/config "$bin/qor" decrypt "$h/qor/$f.cfg" "$h/$f.after"
  done
  python3 - "$h" <<'EOF' || fail "registros inesperados en el host $i"
import sys
h = sys.argv[1]
def read(name):
    return open(h + "/" + name, "rb").read()
before, after = bytearray(read("Qorconex.before")), read("Qorconex.after")
before[59:109] = b"ftp.nueva-matriz.example".ljust(50, b" ")
assert after == bytes(before), "Qorconex"
assert read("Qorconf.after") == read("Qorconf.before"), "Qorconf"
assert read("qor/config.ini") == read("config.ini.before"), "config.ini"
EOF
done
echo "Flota: todo correcto en $((SECONDS - started)) s."
