#!/usr/bin/env bash
# A Slurm job array runs the shards on a one-node cluster that this test starts and stops,
# and their merge is the one-process sweep.
source "$(dirname "$0")/sweep_lib.sh"
source "$here/slurm_cluster.sh"
trap 'slurm_cluster_stop; rm -rf "$work"' EXIT

for program in munged slurmctld slurmd sbatch; do
    command -v "$program" >/dev/null || fail "$program is not installed (Debian slurm-wlm, munge)"
done
[[ $(id -u) -eq 0 ]] || fail "the test cluster runs its daemons as root"
((failed == 0)) || {
    finish
    exit
}
slurm_cluster_start "$work/cluster" && pass || {
    fail "the Slurm cluster did not start"
    finish
    exit
}

make_base_params
standard_experiment exp.toml
check "--jobs 1" 0 "" -- sweep exp.toml --jobs 1 --quiet --out one
# The job script of the README, with the program's path filled in.
cat >sweep.sbatch <<EOF
#!/bin/bash
#SBATCH --job-name=selva-sweep
#SBATCH --output=slurm-%A_%a.out
#SBATCH --cpus-per-task=1
"$bin" sweep exp.toml --jobs "\$SLURM_CPUS_PER_TASK" --quiet \\
    --shard "\$SLURM_ARRAY_TASK_ID/\$SLURM_ARRAY_TASK_COUNT"
EOF
if timeout 120 sbatch --wait --array=1-4 sweep.sbatch >sbatch.out 2>&1; then
    pass
else
    fail "sbatch --wait --array=1-4: $(cat sbatch.out slurm-*.out 2>/dev/null)"
    slurm_cluster_logs
fi
check "merge" 0 "" -- merge exp.out
same_files "shards from a Slurm job array, merged, and --jobs 1" one exp.out "${sweep_outputs[@]}"
finish
