#!/usr/bin/env bash
# scripts/deps.sh --list prints the packages and installs nothing, whatever
# order its options come in: apt-get, sudo and dpkg-query are stand-ins here
# that note each call, and none may be called.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for tool in apt-get sudo dpkg-query; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\nexit 1\n' "$tool" "$work" >"$work/$tool"
  chmod +x "$work/$tool"
done
failed=0
list() { PATH="$work:$PATH" scripts/deps.sh "$@"; }
program=$(list --list)
tests=$(list --list --tests)
either=$(list --tests --list)
if [ -z "$program" ] || [ "$tests" = "$program" ] || [ "$(head -n "$(wc -l <<<"$program")" <<<"$tests")" != "$program" ]; then
  echo "--list --tests should print the program's packages, then the tests':"
  echo "$program"
  echo "---"
  echo "$tests"
  failed=1
fi
if [ "$either" != "$tests" ]; then
  echo "--tests --list printed other packages than --list --tests:"
  echo "$either"
  failed=1
fi
if [ -s "$work/calls" ]; then
  echo "listing called the installer:"
  cat "$work/calls"
  failed=1
fi
exit "$failed"
