#!/usr/bin/env bash
# The real program as a screen reader meets it: a private D-Bus session with the AT-SPI bus,
# Xvfb, Ravelin with accessibility on (and its port faked: see with-fake-port), read and
# driven by atspi-panel.py. Exits 77 (skipped) where no mount namespace can be made.
# Usage: panel-over-atspi.sh PATH-TO-Ravelin
set -uo pipefail
exe=$1

. "$(dirname "$0")/atspi-session.sh" "$@"

start_panel "$exe"
timeout 60 "$python" "$here/atspi-panel.py"
end_panel $?
