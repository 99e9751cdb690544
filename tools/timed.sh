#!/usr/bin/env bash
# Runs a command and prints how long it took, so that a CI log shows where its time goes.
# Usage: tools/timed.sh <label> <command ...>
label="$1"
shift
start=$(date +%s)
"$@"
status=$?
echo "timing: ${label} $(( $(date +%s) - start )) s" >&2
exit "$status"
