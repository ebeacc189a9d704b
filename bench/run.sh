#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Speed and memory of tarnix-cli near the limit and at the size players have,
# side by side with awk doing the same text work and with a program writing
# the same number of small files durably; the durable steps (fsync, rename,
# unlink) of each command; the Qt window's start on 1,000,000-line lists
# beside a bare Qt window's, where xvfb-run can give it a display; then the
# Google Benchmark programs.
#   bench/run.sh [BUILD_DIR]
# Without BUILD_DIR it configures and builds build-bench (Release, benchmarks,
# no tests). BUILD_DIR, when given, must be built with -DTARNIX_BENCH=ON (and
# the window where it is to be measured). RUNS (default 5) runs of every
# step; times are medians, memory the largest peak. The game that players
# play: turn 12 imported and renamed, then turn 13, whose report lists the
# types under the names turn 12 gave them (and 1 % new types), imported with
# the carry-over. Prints figures and ratios beside their goals, the machine's
# load at the start and at the end; it fails only when a program fails,
# never on a figure. strace (for the steps) and xvfb-run (for the window)
# are left out, saying so, where they are not installed.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ge 1 ]; then
  build=$1
else
  build=build-bench
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNIX_BENCH=ON \
    -DTARNIX_TESTS=OFF >/dev/null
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

# Steps at n types: the first import (turn 12), its first generate, a later
# generate (--applied), and turn 13 imported with the carry-over; each with
# awk's work beside it. Sets <step>_s and <step>_kib, and the sizes.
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
  mv "$work/import.out" "$work/first-import.out"
  cp "$folder/ts0.dat" "$work/ts0.first$n"
  cp "$folder/ts1.dat" "$work/ts1.first$n"
  first_state() { cp "$work/ts0.first$n" "$folder/ts0.dat" && cp "$work/ts1.first$n" "$folder/ts1.dat"; }
  measure first_state "$work/generate.out" "$cli" --home "$home" generate "$folder"
  first_s=$seconds first_kib=$kib
  cp "$folder/ts0.dat" "$work/ts0.later$n"
  cp "$folder/ts1.dat" "$work/ts1.later$n"
  later_bytes=$(($(stat -c %s "$work/ts0.later$n") + $(stat -c %s "$work/ts1.later$n")))
  later_state() { cp "$work/ts0.later$n" "$folder/ts0.dat" && cp "$work/ts1.later$n" "$folder/ts1.dat"; }
  measure later_state "$work/generate.out" "$cli" --home "$home" generate --applied "$folder"
  later_s=$seconds later_kib=$kib
  # Turn 13 after the orders of turn 12 were applied: each run makes its
  # turn folder anew from turn 12 as the first generate left it.
  "$helper" next-report "$work/ts1.later$n" "$work/report13-$n.rep"
  next_bytes=$(stat -c %s "$work/report13-$n.rep")
  sync
  next_state() { later_state && rm -rf "$home/Orion7/013"; }
  measure next_state "$work/import.out" "$cli" --home "$home" import "$work/report13-$n.rep"
  carry_s=$seconds carry_kib=$kib
  grep -q "^Left list, $((n + n / 100)) lines:" "$work/import.out" ||
    { echo "the carry-over import made no left list of $((n + n / 100)) lines" >&2; exit 1; }
  measure none "$work/awk_import.out" awk -v RS='\r\n' -f "$work/extract.awk" "$work/report13-$n.rep"
  awk_carry_s=$seconds
  measure none "$work/awk_generate.out" awk -v RS='\r\n' -f "$work/generate.awk" "$work/list$n.txt"
  awk_generate_s=$seconds
  measure none "$work/awk_generate.out" awk -v RS='\r\n' -f "$work/generate4.awk" "$work/list$n.txt"
  awk_generate4_s=$seconds
  measure none "$work/awk_import.out" awk -v RS='\r\n' -f "$work/extract.awk" "$work/report$n.rep"
  awk_import_s=$seconds
  # Both read the same names from the table.
  tail -n +4 "$work/first-import.out" | head -n "$n" | sed 's/^  //' | cmp -s - "$work/awk_import.out" ||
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
  printf '\nat %d types: each command beside its floor, in turns (ratio: median of the runs'"'"' ratios, goal <= 1.5), peak memory (goal <= 6 MB)\n' "$n"
  worst_kib=0
  # The step and its floor run in turns, so that both meet the same load;
  # the ratio is the median of the runs' ratios.
  report_step() {  # NAME SETUP FILES PROGRAM ARG...
    local name=$1 setup=$2 files=$3
    shift 3
    local r line t k step_times=() floor_times=() ratios=() step_kib=0
    for ((r = 0; r < runs; r++)); do
      $setup
      line=$("$helper" measure "$work/step.out" "$@")
      read -r t k <<<"$line"
      step_times+=("$t")
      [ "$k" -gt "$step_kib" ] && step_kib=$k
      line=$("$helper" measure "$work/floor.out" "$helper" floor "$files" "$floor")
      floor_times+=("$line")
      ratios+=("$(ratio "$t" "${line% *}")")
    done
    local step_s floor_s
    step_s=$(printf '%s\n' "${step_times[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    floor_s=$(printf '%s\n' "${floor_times[@]%% *}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    step_ratio=$(printf '%s\n' "${ratios[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    printf '  %-17s %.4f s   floor (%d files) %.4f s   ratio %s   peak %s\n' "$name" "$step_s" \
      "$files" "$floor_s" "$step_ratio" "$(mb $((step_kib * 1024)))"
    if [ "$step_kib" -gt "$worst_kib" ]; then worst_kib=$step_kib; fi
  }
  report_step import none 3 "$cli" --home "$home" import "$work/report300.rep"
  "$cli" --home "$home" generate "$folder" >/dev/null
  cp "$folder/ts0.dat" "$work/ts0.later300"
  cp "$folder/ts1.dat" "$work/ts1.later300"
  later300() { cp "$work/ts0.later300" "$folder/ts0.dat" && cp "$work/ts1.later300" "$folder/ts1.dat"; }
  report_step "generate later" later300 5 "$cli" --home "$home" generate --applied "$folder"
  report_step restore later300 3 "$cli" --home "$home" restore --applied "$folder"
  report_step show none 0 "$cli" --home "$home" show "$folder"
  "$helper" next-report "$work/ts1.later300" "$work/report13-300.rep"
  sync
  next300() { later300 && rm -rf "$home/Orion7/013"; }
  report_step "carry-over import" next300 3 "$cli" --home "$home" import "$work/report13-300.rep"
  carry300_ratio=$step_ratio
  printf '  largest peak %s\n' "$(mb $((worst_kib * 1024)))"
}

# The durable steps of each command at 300 types, counted by strace, beside
# the floor's for as many files (each file flushed, renamed, the folder
# flushed). mkdir counts every folder of the path an import tries, the ones
# there already too.
durable_steps() {
  if ! command -v strace >/dev/null; then
    printf '\ndurable steps: strace is not installed, left out\n'
    return
  fi
  local home=$work/steps folder=$work/steps/Orion7/012 floor=$work/stepsfloor
  mkdir -p "$home" "$floor"
  # The report's folder is noted already, as in every turn but the first.
  "$cli" --home "$home" import "$work/report300.rep" >/dev/null
  rm -rf "$home/Orion7"
  count() {  # NAME PROGRAM ARG...
    local name=$1
    shift
    strace -f -qq -o "$work/strace.out" \
      -e trace=fsync,fdatasync,sync_file_range,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,link,linkat \
      "$@" >/dev/null
    awk -v name="$name" '{ sub(/\(.*/, "", $2); n[$2]++ }
      END { printf "  %-20s fsync %2d   rename %2d   unlink %2d   mkdir %d   link %d\n", name,
            n["fsync"] + n["fdatasync"] + n["sync_file_range"],
            n["rename"] + n["renameat"] + n["renameat2"], n["unlink"] + n["unlinkat"],
            n["mkdir"] + n["mkdirat"], n["link"] + n["linkat"] }' \
      "$work/strace.out"
  }
  printf '\ndurable steps per command at 300 types (strace -f)\n'
  count "import" "$cli" --home "$home" import "$work/report300.rep"
  count "generate first" "$cli" --home "$home" generate "$folder"
  count "generate later" "$cli" --home "$home" generate --applied "$folder"
  count "restore" "$cli" --home "$home" restore --applied "$folder"
  count "show" "$cli" --home "$home" show "$folder"
  "$helper" next-report "$folder/ts1.dat" "$work/steps13.rep"
  count "carry-over import" "$cli" --home "$home" import "$work/steps13.rep"
  count "floor, 3 files" "$helper" floor 3 "$floor"
  count "floor, 5 files" "$helper" floor 5 "$floor"
}

# The Qt window started on a program folder whose lists have 1,000,000
# lines, beside a bare Qt window, on a display of xvfb-run.
window_start() {
  local watch=$(realpath -m "$build/bench/window_watch") bare=$(realpath -m "$build/bench/bare_window")
  local window=$(realpath -m "$build/src/gui/tarnix")
  if ! command -v xvfb-run >/dev/null || [ ! -x "$watch" ] || [ ! -x "$window" ]; then
    printf '\nthe Qt window: no xvfb-run or no window built, left out\n'
    return
  fi
  local home=$work/windowhome
  mkdir -p "$home"
  cp "$work/ts0.later1000000" "$home/ts0.dat"
  cp "$work/ts1.later1000000" "$home/ts1.dat"
  local files=$(($(stat -c %s "$home/ts0.dat") + $(stat -c %s "$home/ts1.dat")))
  sync
  # One display for all the runs; each prints "seconds KiB".
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    for ((r = 0; r < $0; r++)); do "$1" "$2/bare.out" "$3"; done
    for ((r = 0; r < $0; r++)); do "$1" "$2/window.out" "$4" --home "$5"; done' \
    "$runs" "$watch" "$work" "$bare" "$window" "$home" 2>/dev/null >"$work/window.txt"
  local bare_s bare_kib window_s window_kib
  read -r bare_s bare_kib < <(head -n "$runs" "$work/window.txt" | median_and_peak)
  read -r window_s window_kib < <(tail -n +"$((runs + 1))" "$work/window.txt" | median_and_peak)
  printf '\nthe Qt window on lists of 1,000,000 lines (%s), start to visible and peak\n' "$(mb "$files")"
  printf '  bare Qt window %.3f s, peak %s   Tarnix %.3f s, peak %s\n' "$bare_s" \
    "$(mb $((bare_kib * 1024)))" "$window_s" "$(mb $((window_kib * 1024)))"
  window_row=$(printf '%s (bare Qt window %s; goal <= %s = bare + 1.2 x the files)' \
    "$(mb $((window_kib * 1024)))" "$(mb $((bare_kib * 1024)))" \
    "$(mb $((bare_kib * 1024 + files * 12 / 10)))")
}
# Lines "seconds KiB" in, "median-seconds largest-KiB" out.
median_and_peak() {
  sort -g | awk '{ t[NR] = $1; if ($2 > k) k = $2 } END { print t[int((NR + 1) / 2)], k }'
}

echo "== $runs runs each; times are medians (awk: $(readlink -f "$(command -v awk)"))"
echo "   load at the start:$(uptime | sed 's/.*load average://') (1, 5, 15 min; $(nproc) cores)"
at_players_size
durable_steps
steps 100000
small_import=$import_s small_first=$first_s small_later=$later_s small_carry=$carry_s
small_awk_import=$awk_import_s small_awk_generate=$awk_generate_s
steps 1000000
report_bytes=$(stat -c %s "$work/report1000000.rep")

printf '\nimport of a report of 1,000,000 types (%s), lists printed to a file\n' "$(mb "$report_bytes")"
printf '  tarnix-cli %.3f s   awk %.3f s   ratio %s (goal <= 0.33)\n' \
  "$import_s" "$awk_import_s" "$(ratio "$import_s" "$awk_import_s")"
printf '  peak memory %s = %s x the report (goal <= 1.5)\n' "$(mb $((import_kib * 1024)))" \
  "$(ratio $((import_kib * 1024)) "$report_bytes")"
printf 'import of turn 13 with the carry-over, 1,010,000 types (%s)\n' "$(mb "$next_bytes")"
printf '  tarnix-cli %.3f s   awk %.3f s   ratio %s   peak %s = %s x the report\n' \
  "$carry_s" "$awk_carry_s" "$(ratio "$carry_s" "$awk_carry_s")" \
  "$(mb $((carry_kib * 1024)))" "$(ratio $((carry_kib * 1024)) "$next_bytes")"
printf 'generate for 1,000,000 types, four list files written, lists printed to a file\n'
printf '  first time %.3f s   later time %.3f s   awk %.3f s   ratios %s and %s (goal <= 0.25)\n' \
  "$first_s" "$later_s" "$awk_generate_s" "$(ratio "$first_s" "$awk_generate_s")" \
  "$(ratio "$later_s" "$awk_generate_s")"
printf '  peaks: first time %s, later time %s = %s x the two lists (%s)\n' \
  "$(mb $((first_kib * 1024)))" "$(mb $((later_kib * 1024)))" \
  "$(ratio $((later_kib * 1024)) "$later_bytes")" "$(mb "$later_bytes")"
printf '  (awk drawing four characters at a time: %.3f s)\n' "$awk_generate4_s"
printf 'growth from 100,000 to 1,000,000 types (goal <= 11)\n'
printf '  import %s   carry-over import %s   generate first %s   later %s   awk import %s   awk generate %s\n' \
  "$(ratio "$import_s" "$small_import")" "$(ratio "$carry_s" "$small_carry")" \
  "$(ratio "$first_s" "$small_first")" "$(ratio "$later_s" "$small_later")" \
  "$(ratio "$awk_import_s" "$small_awk_import")" "$(ratio "$awk_generate_s" "$small_awk_generate")"

"$helper" blank 100000000 "$work/blank.txt"
mkdir -p "$work/homeblank"
measure none "$work/blank.out" "$cli" --home "$work/homeblank" import "$work/blank.txt"
blank_s=$seconds blank_kib=$kib
printf 'import of a plain text file of 100 MB of CR LF (50,000,000 empty lines)\n'
printf '  %.3f s   peak memory %s (goal <= 400 MB)\n' "$blank_s" "$(mb $((blank_kib * 1024)))"
rm -f "$work"/*.out "$work/blank.txt"

window_row="left out (no xvfb-run or no window built)"
window_start

printf '\n== what players wait for, beside its goal\n'
printf '  carry-over import, 1M types, vs mawk          %s x (%.3f s)   goal <= 0.5\n' \
  "$(ratio "$carry_s" "$awk_carry_s")" "$carry_s"
printf '  its peak memory vs the report                 %s x (%s)   goal <= 1.5\n' \
  "$(ratio $((carry_kib * 1024)) "$next_bytes")" "$(mb $((carry_kib * 1024)))"
printf '  carry-over import, 300 types, vs the floor    %s x   goal <= 1.5\n' "$carry300_ratio"
printf '  later generate, 1M, vs the awk generator      %s x (%.3f s)   goal <= 0.25\n' \
  "$(ratio "$later_s" "$awk_generate_s")" "$later_s"
printf '  its peak vs the two lists'"'"' bytes              %s x (%s)   goal <= 2\n' \
  "$(ratio $((later_kib * 1024)) "$later_bytes")" "$(mb $((later_kib * 1024)))"
printf '  import of 100 MB of CR LF empty lines, peak   %s   goal <= 400 MB\n' \
  "$(mb $((blank_kib * 1024)))"
printf '  Qt window on 1M-line lists, peak              %s\n' "$window_row"
echo "   load at the end:$(uptime | sed 's/.*load average://')"
echo
echo "== Google Benchmark programs"
"$build/bench/report_bench" --benchmark_counters_tabular=true
"$build/bench/workbench_bench" --benchmark_counters_tabular=true
"$build/bench/carry_over_bench" --benchmark_counters_tabular=true
