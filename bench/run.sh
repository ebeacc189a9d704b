#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Speed and memory of tarnix-cli near the limit, side by side with awk doing
# the same text work, then the Google Benchmark programs.
#   bench/run.sh [BUILD_DIR]
# Without BUILD_DIR it configures and builds build-bench (Release, benchmarks,
# no window, no tests). RUNS (default 5) runs of every step; times are
# medians, memory the largest peak. Prints figures and ratios beside their
# goals; it fails only when a program fails, never on a figure.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ge 1 ]; then
  build=$1
else
  build=build-bench
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNIX_BENCH=ON \
    -DTARNIX_TESTS=OFF -DTARNIX_GUI=OFF >/dev/null
  cmake --build "$build" --parallel
fi
cli=$(realpath "$build/src/cli/tarnix-cli")
helper=$(realpath "$build/bench/bench_helper")
runs=${RUNS:-5}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The first words of the report's "Your Ship Types" table, as ExtractShipTypes
# and KeepFirstWords take them (lines end with CR LF).
cat >"$work/extract.awk" <<'EOF'
NF == 0 { if (s >= 2) exit; next }
/^[ \t]*[Yy][Oo][Uu][Rr] [Ss][Hh][Ii][Pp] [Tt][Yy][Pp][Ee][Ss][ \t]*$/ { s = 1; next }
s { s++ }
s >= 3 { print $1 }
EOF
# "T name " and 16 random characters of ._- per line, one draw a character.
cat >"$work/generate.awk" <<'EOF'
BEGIN { srand(1); split("._-", c, "") }
{ n = ""; for (i = 0; i < 16; i++) n = n c[int(rand() * 3) + 1]; print "T " $1 " " n }
EOF
# The same with four draws a line from the 81 strings of four characters,
# the fastest awk form found (shown beside the goal, not measured against it).
cat >"$work/generate4.awk" <<'EOF'
BEGIN { srand(1); split("._-", c, ""); for (i = 0; i < 81; i++) q[i] = c[i % 3 + 1] c[int(i / 3) % 3 + 1] c[int(i / 9) % 3 + 1] c[int(i / 27) + 1] }
{ print "T " $1 " " q[int(rand() * 81)] q[int(rand() * 81)] q[int(rand() * 81)] q[int(rand() * 81)] }
EOF

# measure SETUP OUT PROGRAM ARG...: runs SETUP, then the program with its
# output in OUT, $runs times; sets seconds (median) and kib (largest peak).
measure() {
  local setup=$1 out=$2
  shift 2
  local times=() peak=0 t k line
  for ((r = 0; r < runs; r++)); do
    $setup
    line=$("$helper" measure "$out" "$@")
    read -r t k <<<"$line"
    times+=("$t")
    [ "$k" -gt "$peak" ] && peak=$k
  done
  seconds=$(printf '%s\n' "${times[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  kib=$peak
}
none() { :; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
mb() { awk -v b="$1" 'BEGIN { printf "%.1f MB", b / 1e6 }'; }

# Steps at n types: sets import_s, import_kib, first_s, later_s.
steps() {
  local n=$1 home=$work/home$1
  "$helper" report "$n" "$work/report$n.rep"
  "$helper" list "$n" "$work/list$n.txt"
  # The inputs are on the disk before anything is timed: their writing back
  # would otherwise hold up the flushes of the runs measured.
  sync
  mkdir -p "$home"
  local folder=$home/Orion7/012
  measure none "$work/import.out" "$cli" --home "$home" import "$work/report$n.rep"
  import_s=$seconds import_kib=$kib
  cp "$folder/ts0.dat" "$work/ts0.first$n"
  cp "$folder/ts1.dat" "$work/ts1.first$n"
  first_state() { cp "$work/ts0.first$n" "$folder/ts0.dat" && cp "$work/ts1.first$n" "$folder/ts1.dat"; }
  measure first_state "$work/generate.out" "$cli" --home "$home" generate "$folder"
  first_s=$seconds
  cp "$folder/ts0.dat" "$work/ts0.later$n"
  cp "$folder/ts1.dat" "$work/ts1.later$n"
  later_state() { cp "$work/ts0.later$n" "$folder/ts0.dat" && cp "$work/ts1.later$n" "$folder/ts1.dat"; }
  measure later_state "$work/generate.out" "$cli" --home "$home" generate "$folder"
  later_s=$seconds
  measure none "$work/awk_import.out" awk -v RS='\r\n' -f "$work/extract.awk" "$work/report$n.rep"
  awk_import_s=$seconds
  measure none "$work/awk_generate.out" awk -v RS='\r\n' -f "$work/generate.awk" "$work/list$n.txt"
  awk_generate_s=$seconds
  measure none "$work/awk_generate.out" awk -v RS='\r\n' -f "$work/generate4.awk" "$work/list$n.txt"
  awk_generate4_s=$seconds
  # Both read the same names from the table.
  tail -n +4 "$work/import.out" | head -n "$n" | sed 's/^  //' | cmp -s - "$work/awk_import.out" ||
    { echo "tarnix-cli and awk took different names from the table" >&2; exit 1; }
}

# At the size players have: each command beside the least work it must do
# (a bare start for show; 3 small files written durably for an import or a
# restore, 5 for a generate), and its peak memory.
at_players_size() {
  local n=300 home=$work/home300 folder=$work/home300/Orion7/012 floor=$work/floor
  "$helper" report "$n" "$work/report300.rep"
  mkdir -p "$home" "$floor"
  sync
  printf '\nat %d types: each command beside its floor (goal <= 1.5), peak memory (goal <= 6 MB)\n' "$n"
  local worst_kib=0
  report_step() {  # NAME FILES PROGRAM ARG...
    local name=$1 files=$2
    shift 2
    measure none "$work/step.out" "$@"
    local step_s=$seconds step_kib=$kib
    measure none "$work/floor.out" "$helper" floor "$files" "$floor"
    printf '  %-9s %.4f s   floor (%d files) %.4f s   ratio %s   peak %s\n' "$name" "$step_s" \
      "$files" "$seconds" "$(ratio "$step_s" "$seconds")" "$(mb $((step_kib * 1024)))"
    if [ "$step_kib" -gt "$worst_kib" ]; then worst_kib=$step_kib; fi
  }
  report_step import 3 "$cli" --home "$home" import "$work/report300.rep"
  "$cli" --home "$home" generate "$folder" >/dev/null
  report_step generate 5 "$cli" --home "$home" generate "$folder"
  report_step restore 3 "$cli" --home "$home" restore "$folder"
  report_step show 0 "$cli" --home "$home" show "$folder"
  printf '  largest peak %s\n' "$(mb $((worst_kib * 1024)))"
}

echo "== $runs runs each; times are medians (awk: $(readlink -f "$(command -v awk)"))"
at_players_size
steps 100000
small_import=$import_s small_first=$first_s small_later=$later_s
small_awk_import=$awk_import_s small_awk_generate=$awk_generate_s
steps 1000000
report_bytes=$(stat -c %s "$work/report1000000.rep")

printf '\nimport of a report of 1,000,000 types (%s), lists printed to a file\n' "$(mb "$report_bytes")"
printf '  tarnix-cli %.3f s   awk %.3f s   ratio %s (goal <= 0.33)\n' \
  "$import_s" "$awk_import_s" "$(ratio "$import_s" "$awk_import_s")"
printf '  peak memory %s = %s x the report (goal <= 1.5)\n' "$(mb $((import_kib * 1024)))" \
  "$(ratio $((import_kib * 1024)) "$report_bytes")"
printf 'generate for 1,000,000 types, four list files written, lists printed to a file\n'
printf '  first time %.3f s   later time %.3f s   awk %.3f s   ratios %s and %s (goal <= 0.25)\n' \
  "$first_s" "$later_s" "$awk_generate_s" "$(ratio "$first_s" "$awk_generate_s")" \
  "$(ratio "$later_s" "$awk_generate_s")"
printf '  (awk drawing four characters at a time: %.3f s)\n' "$awk_generate4_s"
printf 'growth from 100,000 to 1,000,000 types (goal <= 11)\n'
printf '  import %s   generate first %s   later %s   awk import %s   awk generate %s\n' \
  "$(ratio "$import_s" "$small_import")" "$(ratio "$first_s" "$small_first")" \
  "$(ratio "$later_s" "$small_later")" "$(ratio "$awk_import_s" "$small_awk_import")" \
  "$(ratio "$awk_generate_s" "$small_awk_generate")"

"$helper" blank 100000000 "$work/blank.txt"
mkdir -p "$work/homeblank"
measure none "$work/blank.out" "$cli" --home "$work/homeblank" import "$work/blank.txt"
printf 'import of a plain text file of 100 MB of CR LF (50,000,000 empty lines)\n'
printf '  %.3f s   peak memory %s (goal <= 1200 MB)\n' "$seconds" "$(mb $((kib * 1024)))"
rm -f "$work"/*.out "$work/blank.txt"

echo
echo "== Google Benchmark programs"
"$build/bench/report_bench" --benchmark_counters_tabular=true
"$build/bench/workbench_bench" --benchmark_counters_tabular=true
"$build/bench/carry_over_bench" --benchmark_counters_tabular=true
