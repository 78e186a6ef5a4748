#!/usr/bin/env bash
# Runs a command with a private Xvfb as its X server, on Qt's xcb platform.
# Usage: under-xvfb.sh COMMAND [ARGS...]
set -uo pipefail
command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is missing (make test installs it)"; exit 1; }
. "$(dirname "$0")/common.sh"
start_xvfb
QT_QPA_PLATFORM=xcb "$@"
