#!/usr/bin/env bash
# Checks that every library the programs of a build folder link comes from a
# Debian package that scripts/deps.sh installs or that one of those depends
# on, so that a library added to the build without its package in deps.sh
# fails here on any machine, whatever else that machine has installed. The
# program and its workbook reader (tav11, tav11-xlsreader) are traced against
# the program's packages (`scripts/deps.sh --list`: what scripts/run.sh
# installs on a fresh machine), everything else linked (the test programs,
# the benchmarks when built) against those and the tests' (`--list --tests`):
# a library the program takes from a package only the tests install fails.
#
#   scripts/check-packages.sh [build folder]     (default build-tests)
#
# The link lines are read from the folder's build.ninja (nothing is built):
# the libraries named on them, those given as link options (-l…, -Wl,-l…,
# -Xlinker -l…, and the search folders given with them) and the sanitizer
# runtimes the compiler adds for -fsanitize= (AddressSanitizer's, UBSan's
# for its checks, …: the libraries the build's compiler puts on the link
# line for those options and not without them). Each library is traced to
# its package with `dpkg -S`, and the packages of scripts/deps.sh are
# followed through their Depends and Pre-Depends (not Recommends: deps.sh
# installs without them) among the installed packages.
# TAV_PACKAGES="<package> ..." checks against that list in place of the
# program's packages, TAV_TEST_PACKAGES="<package> ..." in place of those
# the tests add (the check's own tests leave a package out with them).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-tests}"
ninja_file="$build/build.ninja"
[ -f "$ninja_file" ] || { echo "check-packages: $ninja_file does not exist; configure $build first" >&2; exit 2; }
# Where the build made its own libraries (the folder as it was configured,
# which may be mounted elsewhere now).
build_dir=$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$build/CMakeCache.txt" 2>/dev/null | head -n 1)
[ -n "$build_dir" ] || build_dir=$(realpath "$build")

# The programs a user's machine runs: scripts/run.sh installs deps.sh's
# packages without --tests.
program_targets=" tav11 tav11-xlsreader "

if [ -n "${TAV_PACKAGES+set}" ]; then
  mapfile -t program_roots < <(tr -s ' \t' '\n\n' <<<"$TAV_PACKAGES" | grep -v '^$' || true)
else
  mapfile -t program_roots < <(scripts/deps.sh --list)
fi
if [ -n "${TAV_TEST_PACKAGES+set}" ]; then
  mapfile -t test_roots < <(tr -s ' \t' '\n\n' <<<"$TAV_TEST_PACKAGES" | grep -v '^$' || true)
else
  mapfile -t test_roots < <(scripts/deps.sh --list --tests | grep -vxF -f <(scripts/deps.sh --list) || true)
fi

# The compiler the build links with (its search folders, its sanitizer runtimes).
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null | head -n 1)
[ -n "$cxx" ] || cxx=g++

# target<TAB>kind<TAB>value, one line per library (lib: -l<name>, -l:<file>
# or a path), search folder (dir) or set of sanitizers (sanitize) of each
# linked target.
links=$(awk '
  function linker_item(w) {
    if (w ~ /^-l./) print target "\tlib\t" w
    else if (w ~ /^--library=./) print target "\tlib\t-l" substr(w, 11)
    else if (w ~ /^-L./) print target "\tdir\t" substr(w, 3)
    else if (w ~ /^--library-path=./) print target "\tdir\t" substr(w, 16)
    else if (w !~ /^-/ && w ~ /\.(a|so)(\.[0-9.]+)?$/) print target "\tlib\t" w
  }
  /^build / { target = $2; sub(/:$/, "", target); next }
  /^  LINK_LIBRARIES = / || /^  LINK_PATH = / || /^  LINK_FLAGS = / {
    kind = $1
    for (i = 3; i <= NF; i++) {
      w = $i
      if (w ~ /^-fsanitize=/) { print target "\tsanitize\t" substr(w, 12); continue }
      if (w ~ /^-Wl,/) { n = split(substr(w, 5), items, ","); for (j = 1; j <= n; j++) linker_item(items[j]); continue }
      if (w == "-Xlinker" && i < NF) { linker_item($(++i)); continue }
      if (w ~ /^-[lL]./) { linker_item(w); continue }
      # A word of its own on the libraries line is a library (a path, or a
      # library of this build named relative to the folder).
      if (kind == "LINK_LIBRARIES" && w !~ /^-/) print target "\tlib\t" w
    }
  }' "$ninja_file")

# The runtimes the compiler links for a set of sanitizers: the libraries on
# its link line with the options and not without them.
declare -A runtimes_for
driver_libraries() {
  "$cxx" "$@" -### -o /dev/null check-packages-nothing.o 2>&1 | grep -E 'collect2|/ld|ld\.' | tr ' ' '\n' | tr -d '"' | grep -E '^-l.' | sort -u || true
}
plain_libraries=$(driver_libraries)
declare -A sanitizers_of
while IFS=$'\t' read -r target kind value; do
  [ "$kind" = sanitize ] && sanitizers_of[$target]+="-fsanitize=$value "
done <<<"$links"
for target in "${!sanitizers_of[@]}"; do
  options="${sanitizers_of[$target]}"
  if [ -z "${runtimes_for[$options]+set}" ]; then
    # shellcheck disable=SC2086 # one option a word
    runtimes_for[$options]=$(comm -13 <(printf '%s\n' "$plain_libraries") <(driver_libraries $options) | tr '\n' ' ')
  fi
  for lib in ${runtimes_for[$options]}; do
    links+=$'\n'"$target"$'\t'lib$'\t'"$lib"
  done
done

# The linker's own search folders, after those of each link line.
mapfile -t compiler_dirs < <("$cxx" -print-search-dirs | sed -n 's/^libraries: =//p' | tr ':' '\n' | grep -v '^$')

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
    # Found as the linker finds it: the line's own folders, then its own;
    # -l:<file> names the file itself.
    key="$value"$'\t'"${dirs_of[$target]:-}"
    if [ -z "${found_for[$key]+set}" ]; then
      found_for[$key]=""
      case "$value" in
      -l:*) names=("${value#-l:}") ;;
      *) names=("lib${value#-l}.so" "lib${value#-l}.a") ;;
      esac
      mapfile -t search < <(printf '%s' "${dirs_of[$target]:-}"; printf '%s\n' "${compiler_dirs[@]}")
      for d in "${search[@]}"; do
        [ -n "$d" ] || continue
        for name in "${names[@]}"; do
          if [ -e "$d/$name" ]; then found_for[$key]=$(realpath -s "$d/$name"); break 2; fi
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
  "$build_dir"/*) continue ;; # a library of this build, named by its whole path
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
mapfile -t paths < <(printf '%s\n' "${!resolved[@]}" | grep -v '^$' | sort)
if [ ${#paths[@]} -gt 0 ]; then mapfile -t real_paths < <(realpath "${paths[@]}"); fi
for i in "${!paths[@]}"; do
  list=""
  for q in "${paths[$i]}" "${real_paths[$i]}"; do
    list+="$q"$'\n'
    case "$q" in /usr/lib/*) list+="${q#/usr}"$'\n' ;; /lib/*) list+="/usr$q"$'\n' ;; esac
  done
  candidates_of[${paths[$i]}]=$list
done
if [ ${#paths[@]} -gt 0 ]; then
  while IFS= read -r line; do
    case "$line" in diversion*) continue ;; esac
    owner="${line%%: /*}"
    owner="${owner%%,*}"
    owner="${owner%%:*}"
    owner_of[${line#*: }]=$owner
  done < <(printf '%s' "${candidates_of[@]}" | sort -u | grep -v '^$' | xargs dpkg -S 2>/dev/null || true)
fi
for path in "${paths[@]}"; do
  while read -r q; do
    if [ -n "$q" ] && [ -n "${owner_of[$q]:-}" ]; then package_of[$path]=${owner_of[$q]}; break; fi
  done <<<"${candidates_of[$path]}"
done

# The packages a list installs and everything they depend on, as apt
# installs them: the first alternative of a dependency (or the installed one
# that stands in for it), a virtual package through its installed providers.
# "in<TAB>package" for each, "missing<TAB>package" for a listed package that
# is not installed.
installed_packages=$(dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Provides}\t${Pre-Depends}, ${Depends}\n')
closure_of() {
  awk -F'\t' -v roots="$*" '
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
  }' <<<"$installed_packages"
}

declare -A for_program for_tests
while IFS=$'\t' read -r what p; do
  case "$what" in
  in) for_program[$p]=1 ;;
  esac
done < <(closure_of "${program_roots[@]}")
while IFS=$'\t' read -r what p; do
  case "$what" in
  in) for_tests[$p]=1 ;;
  missing) echo "check-packages: $p, which scripts/deps.sh installs, is not installed: run scripts/deps.sh --tests"; status=1 ;;
  esac
done < <(closure_of "${program_roots[@]}" "${test_roots[@]}")

# "tav11, test_core and 20 more"
linked_by() {
  local -a t
  read -r -a t <<<"$1"
  if [ ${#t[@]} -le 3 ]; then echo "${t[*]}"; else echo "${t[0]}, ${t[1]} and $(( ${#t[@]} - 2 )) more"; fi
}
checked=0
for path in "${paths[@]}"; do
  checked=$((checked + 1))
  owner="${package_of[$path]:-}"
  program="" others=""
  for t in ${targets_of[$path]}; do
    case "$program_targets" in *" $t "*) program+="$t " ;; *) others+="$t " ;; esac
  done
  if [ -z "$owner" ]; then
    echo "check-packages: $path (linked by $(linked_by "${targets_of[$path]}")) belongs to no Debian package; install it from one and add that package to scripts/deps.sh"
    status=1
  elif [ -n "$program" ] && [ -z "${for_program[$owner]:-}" ]; then
    if [ -n "${for_tests[$owner]:-}" ]; then
      echo "check-packages: $path (linked by $(linked_by "$program")) comes from $owner, which scripts/deps.sh installs only for the tests: the program needs it on a machine without them (scripts/run.sh); add $owner to the program's packages in scripts/deps.sh"
    else
      echo "check-packages: $path (linked by $(linked_by "$program")) comes from $owner, which scripts/deps.sh neither installs nor depends on: add $owner to scripts/deps.sh"
    fi
    status=1
  elif [ -n "$others" ] && [ -z "${for_tests[$owner]:-}" ]; then
    echo "check-packages: $path (linked by $(linked_by "$others")) comes from $owner, which scripts/deps.sh neither installs nor depends on: add $owner to scripts/deps.sh"
    status=1
  fi
done
if [ "$status" = 0 ]; then
  echo "check-packages: the $checked libraries linked in $build come from scripts/deps.sh's packages and their dependencies (the program's from those of the program alone)"
fi
exit "$status"
