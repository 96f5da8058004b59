#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo account book when there
# is none, and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
exec build/tav11 "$@"
