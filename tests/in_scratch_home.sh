#!/bin/sh
# Runs a test (the command given) in a home and working folder of its own, made for this run and
# removed after it: whatever the program keeps between runs (settings, recovery files, the last
# folders, recent tasks) and whatever a dialog does to files happens in there, and the test finds
# none of its earlier runs nor the account's own files. Nothing here asks for root.
set -u
scratch=$(mktemp -d "${TMPDIR:-/tmp}/korvanta-test.XXXXXX") || exit 1
chmod 700 "$scratch"
trap 'rm -rf -- "$scratch"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
HOME=$scratch
XDG_CONFIG_HOME=$scratch/.config
XDG_DATA_HOME=$scratch/.local/share
XDG_CACHE_HOME=$scratch/.cache
XDG_STATE_HOME=$scratch/.local/state
XDG_RUNTIME_DIR=$scratch/runtime
KORVANTA_SCRATCH_HOME=$scratch  # tests/scratch_home.h finds its folder made already
export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR KORVANTA_SCRATCH_HOME
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cd "$scratch" || exit 1
"$@"
