# A private single-node Slurm cluster for the tests, sourced by them: munged, slurmctld and
# slurmd run as root in the foreground, with every file under one directory and ports that
# no other cluster on this machine uses, so that two test runs never meet.
#
#   slurm_cluster_start DIR   starts it, sets SLURM_CONF; status 1 (logs printed) if it fails
#   slurm_cluster_stop        stops the daemons it started, by their pids
#   slurm_cluster_logs        prints the daemons' logs

slurm_cluster_dir=
slurm_cluster_pids=()

# Two TCP ports free at this moment, from the kernel's own choice.
slurm_cluster_free_ports() {
    python3 -c '
import socket
held = [socket.socket() for _ in range(2)]
for s in held:
    s.bind(("127.0.0.1", 0))
print(" ".join(str(s.getsockname()[1]) for s in held))
'
}

slurm_cluster_logs() {
    local log
    for log in "$slurm_cluster_dir"/log/*; do
        [[ -f $log ]] || continue
        echo "---- $log"
        tail -n 40 "$log"
    done
}

# Waits up to SECONDS for COMMAND to succeed.
slurm_cluster_wait() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

slurm_cluster_node_idle() {
    [[ $(sinfo -h -n localhost -o %t 2>/dev/null) == idle ]]
}

slurm_cluster_write_conf() {
    local d=$1 ctld_port=$2 slurmd_port=$3
    cat >"$d/slurm.conf" <<EOF
ClusterName=selva$$
SlurmctldHost=localhost
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$d/munge/socket
CredType=cred/munge
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
SwitchType=switch/none
PlugStackConfig=$d/plugstack.conf
MailProg=/bin/true
ReturnToService=2
SlurmdParameters=config_overrides
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
InactiveLimit=0
KillWait=5
StateSaveLocation=$d/state
SlurmdSpoolDir=$d/spool
SlurmctldPidFile=$d/run/slurmctld.pid
SlurmdPidFile=$d/run/slurmd.pid
SlurmctldLogFile=$d/log/slurmctld.log
SlurmdLogFile=$d/log/slurmd.log
SlurmctldDebug=info
SlurmdDebug=info
NodeName=localhost CPUs=$(nproc) State=UNKNOWN
PartitionName=debug Nodes=localhost Default=YES MaxTime=INFINITE State=UP
EOF
    : >"$d/plugstack.conf"
}

slurm_cluster_start() {
    local d=$1
    slurm_cluster_dir=$d
    mkdir -p "$d"/{munge,state,spool,run,log} || return 1
    chmod 700 "$d/munge"

    # A munge key of our own: credentials of this cluster mean nothing to any other.
    dd if=/dev/urandom of="$d/munge/key" bs=1024 count=1 status=none && chmod 0400 "$d/munge/key"
    munged --force --foreground --socket="$d/munge/socket" --key-file="$d/munge/key" \
        --pid-file="$d/run/munged.pid" --log-file="$d/log/munged.log" \
        --seed-file="$d/munge/seed" 2>>"$d/log/munged.log" &
    slurm_cluster_pids+=($!)
    if ! slurm_cluster_wait 60 test -S "$d/munge/socket"; then
        echo "munged did not start"
        slurm_cluster_logs
        return 1
    fi

    local ports
    ports=$(slurm_cluster_free_ports) || return 1
    # shellcheck disable=SC2086
    slurm_cluster_write_conf "$d" $ports
    export SLURM_CONF=$d/slurm.conf

    slurmctld -D -f "$SLURM_CONF" 2>>"$d/log/slurmctld.stderr" &
    slurm_cluster_pids+=($!)
    slurmd -D -N localhost -f "$SLURM_CONF" 2>>"$d/log/slurmd.stderr" &
    slurm_cluster_pids+=($!)
    if ! slurm_cluster_wait 90 slurm_cluster_node_idle; then
        echo "the Slurm node did not become idle within 90 s:"
        sinfo -N -l 2>&1
        slurm_cluster_logs
        return 1
    fi
}

slurm_cluster_stop() {
    local pid
    # Jobs of this cluster only: SLURM_CONF points at it.
    if [[ -n ${SLURM_CONF:-} ]]; then
        scancel --quiet --user=root >/dev/null 2>&1
    fi
    # The daemons in reverse order: slurmd, slurmctld, then munged, which they need.
    for ((i = ${#slurm_cluster_pids[@]} - 1; i >= 0; i--)); do
        pid=${slurm_cluster_pids[i]}
        kill -TERM "$pid" 2>/dev/null || continue
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    slurm_cluster_pids=()
}
