#!/usr/bin/env bash
# Runs a command and prints how long it took, so that a CI log shows where its time goes:
# the wall time, and the processor time of the step's processes (user and system, over all
# cores), which shows how busy the cores were.
# Usage: tools/timed.sh <label> <command ...>
label="$1"
shift
start=$(date +%s)
"$@"
status=$?
# `times` prints the shell's own times, then its children's: "1m2.500s 0m3.000s".
seconds() {
    local m="${1%%m*}" s="${1#*m}"
    s="${s%s}"
    awk -v m="$m" -v s="$s" 'BEGIN { printf "%d", m * 60 + s }'
}
# Read in this shell: a subshell would print its own.
times_file=$(mktemp)
times > "$times_file"
read -r _ _ child_user child_system < <(tr '\n' ' ' < "$times_file")
rm -f "$times_file"
cpu=$(( $(seconds "$child_user") + $(seconds "$child_system") ))
echo "timing: ${label} $(( $(date +%s) - start )) s (processor ${cpu} s)" >&2
exit "$status"
