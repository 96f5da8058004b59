#!/usr/bin/env bash
# Parses every T-SQL text of SQL Server books with Microsoft's T-SQL parser:
# the schema scripts, and every text the tests build through the SQL Server
# dialect (the tests run with TAV_TSQL_DIR, which writes each text to a file
# of its own). Needs the test folder of scripts/test.sh (build-tests/; the
# ordinary test programs are brought up to date here) and the parser
# (tsql-parse; TSQL_PARSE names it, else ../shared/tools or ../../shared/tools).
# Extra arguments go to ctest (e.g. -R '^data\.' to run only some tests).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out="$root/build-tests/tsql"
parser=${TSQL_PARSE:-}
for candidate in "$root/../shared/tools/tsql-parse" "$root/../../shared/tools/tsql-parse"; do
  [ -n "$parser" ] || { [ -x "$candidate" ] && parser=$candidate; } || true
done
[ -n "$parser" ] || { echo "tsql-check: no tsql-parse (set TSQL_PARSE)" >&2; exit 2; }
[ -f build-tests/build.ninja ] || { echo "tsql-check: no build-tests/ (run scripts/test.sh first)" >&2; exit 2; }
cmake --build build-tests --target tav_tests >/dev/null
rm -rf "$out"
mkdir -p "$out"
(cd build-tests && TAV_TSQL_DIR="$out" ctest -j3 -L ordinary "$@" >"$out/ctest.log" 2>&1) || echo "tsql-check: some tests failed (see $out/ctest.log)" >&2
shopt -s nullglob
texts=("$out"/*.sql)
echo "tsql-check: ${#texts[@]} texts written by the tests"
"$parser" resources/schema-mssql/*.sql "${texts[@]}"
