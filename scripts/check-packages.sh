#!/usr/bin/env bash
# Checks that every library the programs of a build folder link (the program,
# its workbook reader, the test programs, the benchmarks when built) comes from
# a Debian package that scripts/deps.sh installs or that one of those depends
# on, so that a library added to the build without its package in deps.sh
# fails here on any machine, whatever else that machine has installed.
#
#   scripts/check-packages.sh [build folder]     (default build-tests)
#
# The link lines are read from the folder's build.ninja (nothing is built);
# each library is traced to its package with `dpkg -S`, and the packages of
# `scripts/deps.sh --list --tests` are followed through their Depends and
# Pre-Depends (not Recommends: deps.sh installs without them) among the
# installed packages. TAV_PACKAGES="<package> ..." checks against that list
# instead of deps.sh's (the check's own test leaves a package out with it).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-tests}"
ninja_file="$build/build.ninja"
[ -f "$ninja_file" ] || { echo "check-packages: $ninja_file does not exist; configure $build first" >&2; exit 2; }

if [ -n "${TAV_PACKAGES:-}" ]; then
  mapfile -t roots < <(tr -s ' \t' '\n\n' <<<"$TAV_PACKAGES" | grep -v '^$')
else
  mapfile -t roots < <(scripts/deps.sh --list --tests)
fi

# target<TAB>kind<TAB>value, one line per library, search folder or sanitizer
# runtime of each linked target.
links=$(awk '
  /^build / { target = $2; sub(/:$/, "", target); next }
  /^  LINK_LIBRARIES = / || /^  LINK_PATH = / || /^  LINK_FLAGS = / {
    kind = $1
    for (i = 3; i <= NF; i++) {
      w = $i
      if (kind == "LINK_PATH") { if (w ~ /^-L/) print target "\tdir\t" substr(w, 3); continue }
      if (kind == "LINK_FLAGS") {
        if (w ~ /^-fsanitize=/) {
          n = split(substr(w, 12), s, ",")
          for (j = 1; j <= n; j++) {
            if (s[j] == "address") print target "\tlib\t-lasan"
            else if (s[j] == "undefined") print target "\tlib\t-lubsan"
            else if (s[j] == "thread") print target "\tlib\t-ltsan"
          }
        }
        continue
      }
      if (w ~ /^-l/ || w !~ /^-/) print target "\tlib\t" w
    }
  }' "$ninja_file")

# The linker's own search folders, after those of each link line.
mapfile -t compiler_dirs < <(g++ -print-search-dirs | sed -n 's/^libraries: =//p' | tr ':' '\n' | grep -v '^$')

declare -A dirs_of resolved targets_of found_for
while IFS=$'\t' read -r target kind value; do
  [ "$kind" = dir ] && dirs_of[$target]+="$value"$'\n'
done <<<"$links"

status=0
while IFS=$'\t' read -r target kind value; do
  [ "$kind" = lib ] || continue
  path=""
  case "$value" in
  -l*)
    # Found as the linker finds it: the line's own folders, then its own.
    key="$value"$'\t'"${dirs_of[$target]:-}"
    if [ -z "${found_for[$key]+set}" ]; then
      found_for[$key]=""
      mapfile -t search < <(printf '%s' "${dirs_of[$target]:-}"; printf '%s\n' "${compiler_dirs[@]}")
      for d in "${search[@]}"; do
        [ -n "$d" ] || continue
        for f in "$d/lib${value#-l}.so" "$d/lib${value#-l}.a"; do
          if [ -e "$f" ]; then found_for[$key]=$(realpath -s "$f"); break 2; fi
        done
      done
    fi
    path="${found_for[$key]}"
    if [ -z "$path" ]; then
      echo "check-packages: $target links $value, which no installed package provides"
      status=1
      continue
    fi
    ;;
  /*) path="$value" ;;
  *) continue ;; # a library of this build (libtav_core.a), named relative to the folder
  esac
  resolved[$path]=1
  case " ${targets_of[$path]:-} " in *" $target "*) ;; *) targets_of[$path]+="$target " ;; esac
done <<<"$links"

# The package of each library: the path as dpkg knows it (with or without
# /usr on a merged-/usr system), else the file the link points to; one dpkg
# call for them all.
declare -A package_of candidates_of owner_of
mapfile -t paths < <(printf '%s\n' "${!resolved[@]}" | sort)
if [ ${#paths[@]} -gt 0 ]; then mapfile -t real_paths < <(realpath "${paths[@]}"); fi
for i in "${!paths[@]}"; do
  list=""
  for q in "${paths[$i]}" "${real_paths[$i]}"; do
    list+="$q"$'\n'
    case "$q" in /usr/lib/*) list+="${q#/usr}"$'\n' ;; /lib/*) list+="/usr$q"$'\n' ;; esac
  done
  candidates_of[${paths[$i]}]=$list
done
if [ ${#resolved[@]} -gt 0 ]; then
  while IFS= read -r line; do
    case "$line" in diversion*) continue ;; esac
    owner="${line%%: /*}"
    owner="${owner%%,*}"
    owner="${owner%%:*}"
    owner_of[${line#*: }]=$owner
  done < <(printf '%s' "${candidates_of[@]}" | sort -u | grep -v '^$' | xargs dpkg -S 2>/dev/null || true)
fi
for path in "${!resolved[@]}"; do
  while read -r q; do
    if [ -n "$q" ] && [ -n "${owner_of[$q]:-}" ]; then package_of[$path]=${owner_of[$q]}; break; fi
  done <<<"${candidates_of[$path]}"
done

# The packages deps.sh installs and everything they depend on, as apt
# installs them: the first alternative of a dependency (or the installed one
# that stands in for it), a virtual package through its installed providers.
closure=$(dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Provides}\t${Pre-Depends}, ${Depends}\n' | awk -F'\t' -v roots="${roots[*]}" '
  function bare(n) { sub(/^ +/, "", n); sub(/ .*/, "", n); sub(/:.*/, "", n); return n }
  $1 ~ /^ii/ {
    installed[$2] = 1; deps[$2] = $4
    n = split($3, pv, ","); for (i = 1; i <= n; i++) { v = bare(pv[i]); if (v != "") providers[v] = providers[v] " " $2 }
  }
  function add(p) { if (!(p in inside)) { inside[p] = 1; queue[++tail] = p } }
  function satisfy(name,    k, m, ps) {
    if (name in installed) { add(name); return 1 }
    if (name in providers) { m = split(providers[name], ps, " "); for (k = 1; k <= m; k++) add(ps[k]); return 1 }
    return 0
  }
  END {
    n = split(roots, r, " ")
    for (i = 1; i <= n; i++) {
      if (!(r[i] in installed)) { print "missing\t" r[i]; continue }
      add(r[i])
    }
    for (head = 1; head <= tail; head++) {
      m = split(deps[queue[head]], group, ",")
      for (g = 1; g <= m; g++) {
        a = split(group[g], alt, "|")
        for (k = 1; k <= a; k++) { name = bare(alt[k]); if (name != "" && satisfy(name)) break }
      }
    }
    for (p in inside) print "in\t" p
  }')

declare -A inside
while IFS=$'\t' read -r what p; do
  case "$what" in
  in) inside[$p]=1 ;;
  missing) echo "check-packages: $p, which scripts/deps.sh installs, is not installed: run scripts/deps.sh --tests"; status=1 ;;
  esac
done <<<"$closure"

# "tav11, test_core and 20 more"
linked_by() {
  local -a t
  read -r -a t <<<"${targets_of[$1]}"
  if [ ${#t[@]} -le 3 ]; then echo "${t[*]}"; else echo "${t[0]}, ${t[1]} and $(( ${#t[@]} - 2 )) more"; fi
}
checked=0
for path in "${paths[@]}"; do
  checked=$((checked + 1))
  owner="${package_of[$path]:-}"
  if [ -z "$owner" ]; then
    echo "check-packages: $path (linked by $(linked_by "$path")) belongs to no Debian package; install it from one and add that package to scripts/deps.sh"
    status=1
  elif [ -z "${inside[$owner]:-}" ]; then
    echo "check-packages: $path (linked by $(linked_by "$path")) comes from $owner, which scripts/deps.sh neither installs nor depends on: add $owner to scripts/deps.sh"
    status=1
  fi
done
if [ "$status" = 0 ]; then
  echo "check-packages: the $checked libraries linked in $build come from scripts/deps.sh's packages and their dependencies"
fi
exit "$status"
