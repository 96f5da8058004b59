#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo account book when there
# is none, and starts the program on it. Arguments, when given, are passed to
# the program instead (a locator such as "LITE:<file>").
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh

book_dir="${XDG_DATA_HOME:-$HOME/.local/share}/Tindarel/Tav"
book="$book_dir/demo.tav"
if [ ! -f "$book" ]; then
  mkdir -p "$book_dir"
  build/tav11 --new-book "$book" --name "演示帐套"
  echo "Demo book: $book (user Administrator, empty password)"
fi

if [ $# -gt 0 ]; then
  exec build/tav11 "$@"
fi
exec build/tav11 "LITE:$book"
