#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Kills tarnix-cli at random moments and checks that no list is lost or mixed.
#
#   tools/kill_loop.sh [BUILD_DIR] [KILLS] [TYPES] [RACES]
#
# BUILD_DIR holds src/cli/tarnix-cli (default build-test). The script makes a
# game folder of TYPES ship types (default 1,000,000), renames them once, and
# then KILLS times (default 50) starts "-->", "<--" (both with --applied: the
# orders before them count as applied) or an import of the turn's report
# again in it, in turn, and kills it with SIGKILL after a random delay.
# It counts what the kill left of ours (temporary files, old files kept
# aside, journals), lets the next command in that folder finish or undo it,
# and then checks that
#   - both list files are complete (TYPES lines, each well-formed, or an
#     empty ts1.dat after an import),
#   - they form a pair: what "-->", "<--" or the import left, never a new
#     ts1.dat beside an old ts0.dat, and so do the two backups,
#   - nothing of ours is left,
#   - the info file Tarnix.ini still marks the folder, and its time stamp
#     (WORK DateTime, set to a time no command writes before each one) is
#     new exactly when the lists are (ts0.dat and ts1.dat are other files
#     than before the command),
# and, right after the kill, before any command settles what it left, that
# wherever Tarnix.ini marks the folder, the lists are whole and a matching
# pair, old or new together with the stamp.
# Then RACES times (default 30) it runs "-->" and "<--" at once on a small
# folder and checks the pair the two leave.
# It prints its counts and exits 1 when any check failed. Too slow for every
# CI run.
set -euo pipefail

build=${1:-build-test}
kills=${2:-50}
types=${3:-1000000}
races=${4:-30}
cli=$(realpath "$build/src/cli/tarnix-cli")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

home=$work/home
mkdir -p "$home"

# A report of the given game and turn with TYPES types named Type0000000...
make_report() {
  local file=$1 count=$2
  {
    printf 'Me KORVAXIS Kill Turn 1 Tue Mar 11 09:15:40 2003\r\n'
    printf 'KORVAXIS version 3.02\r\nSize: 200 Planets: 150 Players: 12\r\n\r\n'
    printf 'Your Ship Types\r\n\r\nName D A\r\n'
    awk -v n="$count" 'BEGIN { for (i = 0; i < n; i++) printf "Type%07d 1 0\r\n", i }'
    printf '\r\n'
  } >"$file"
}

# Checks two list files (left list, then orders): prints "ok", "incomplete"
# or "mixed". A pair is what "-->" leaves (left "initial current", order
# "T previous current"), what "<--" leaves (left "initial", order "T previous
# initial") or, where imports are "yes", what an import leaves (left
# "initial", no orders).
check_pair() {
  local left=$1 orders=$2 count=$3 imports=$4
  [ -f "$left" ] && [ -f "$orders" ] || { echo incomplete; return; }
  awk -v n="$count" -v imports="$imports" '
    { sub(/\r$/, "") }
    FNR == NR { left[FNR] = $0; leftLines = FNR; next }
    { orders[FNR] = $0; orderLines = FNR }
    END {
      if (leftLines != n) { print "incomplete"; exit }
      if (orderLines == 0 && imports == "yes") {
        for (i = 1; i <= n; i++) if (split(left[i], l, " ") != 1) { print "mixed"; exit }
        print "ok"; exit
      }
      if (orderLines != n) { print "incomplete"; exit }
      for (i = 1; i <= n; i++) {
        split(left[i], l, " "); split(orders[i], o, " ")
        if (o[1] != "T" || o[3] == "") { print "incomplete"; exit }
        if (l[2] != "" && l[2] == o[3]) continue
        if (l[2] == "" && l[1] == o[3]) continue
        print "mixed"; exit
      }
      print "ok"
    }' "$left" "$orders"
}

ours() { find "$1" -maxdepth 1 -name '.tarnix-*' | wc -l; }

# The info file's time stamp, and the stamp no command writes that the
# script gives it before each command.
unstamped='01.01.2000 00:00:00'
stamp_of() { awk '{ sub(/\r$/, "") } /^DateTime=/ { print substr($0, 10); exit }' "$1/Tarnix.ini"; }
unstamp() { sed -i "s/^DateTime=.*/DateTime=$unstamped\r/" "$1/Tarnix.ini"; }
marked() { [ -f "$1/Tarnix.ini" ] && grep -q '^ItsMe=YesOfCouse' "$1/Tarnix.ini"; }
# Which file a name holds: a group puts new files in place by renames.
file_id() { stat -c %i "$1" 2>/dev/null || echo none; }
# Whether the stamp is new exactly when both lists are other files than
# before ($2 and $3, file_id of ts0.dat and ts1.dat then).
stamp_agrees() {
  local folder=$1 left_new=no orders_new=no stamp_new=no
  [ "$(file_id "$folder/ts0.dat")" != "$2" ] && left_new=yes
  [ "$(file_id "$folder/ts1.dat")" != "$3" ] && orders_new=yes
  [ "$(stamp_of "$folder")" != "$unstamped" ] && stamp_new=yes
  [ "$left_new" = "$orders_new" ] && [ "$orders_new" = "$stamp_new" ]
}

make_report "$work/turn1.rep" "$types"
"$cli" --home "$home" import "$work/turn1.rep" >/dev/null
folder=$home/Kill/001
"$cli" --home "$home" generate --applied "$folder" >/dev/null
[ "$(check_pair "$folder/ts0.dat" "$folder/ts1.dat" "$types" no)" = ok ] ||
  { echo "the first run left no pair" >&2; exit 1; }

# How long one run takes, to spread the kills over it.
start=$(date +%s%N)
"$cli" --home "$home" generate --applied "$folder" >/dev/null
run_ms=$(( ($(date +%s%N) - start) / 1000000 ))

ok=0 mixed=0 incomplete=0 backups_mixed=0 left_behind=0 files_left=0 stayed=0 finished=0
marked_kills=0 marked_broken=0 marked_disagree=0 unmarked_kills=0
stamps_agree=0 stamps_disagree=0 unmarked_after=0 renewed=0
declare -A killed=([generate]=0 [restore]=0 [import]=0)
commands=(generate restore import)
for ((k = 1; k <= kills; k++)); do
  command=${commands[$(( (k - 1) % 3 ))]}
  killed[$command]=$(( ${killed[$command]} + 1 ))
  delay_ms=$(( RANDOM % (run_ms + 50) ))
  unstamp "$folder"
  left_before=$(file_id "$folder/ts0.dat")
  orders_before=$(file_id "$folder/ts1.dat")
  case $command in
    import) "$cli" --home "$home" import "$work/turn1.rep" >/dev/null 2>&1 & ;;
    *) "$cli" --home "$home" "$command" --applied "$folder" >/dev/null 2>&1 & ;;
  esac
  pid=$!
  sleep "$(awk -v ms="$delay_ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
  if kill -9 "$pid" 2>/dev/null; then :; else finished=$((finished + 1)); fi
  wait "$pid" 2>/dev/null || true
  n=$(ours "$folder")
  if [ "$n" -gt 0 ]; then left_behind=$((left_behind + 1)); files_left=$((files_left + n)); fi
  # As the kill left it: marked only while the lists beside it are whole.
  if marked "$folder"; then
    marked_kills=$((marked_kills + 1))
    [ "$(check_pair "$folder/ts0.dat" "$folder/ts1.dat" "$types" yes)" = ok ] ||
      marked_broken=$((marked_broken + 1))
    stamp_agrees "$folder" "$left_before" "$orders_before" ||
      marked_disagree=$((marked_disagree + 1))
  else
    unmarked_kills=$((unmarked_kills + 1))
  fi
  # The next command in the folder finishes or undoes what the kill left.
  "$cli" --home "$home" show "$folder" >/dev/null
  stayed=$((stayed + $(ours "$folder")))
  marked "$folder" || unmarked_after=$((unmarked_after + 1))
  if stamp_agrees "$folder" "$left_before" "$orders_before"; then
    stamps_agree=$((stamps_agree + 1))
  else
    stamps_disagree=$((stamps_disagree + 1))
  fi
  [ "$(file_id "$folder/ts1.dat")" != "$orders_before" ] && renewed=$((renewed + 1))
  case $(check_pair "$folder/ts0.dat" "$folder/ts1.dat" "$types" yes) in
    ok) ok=$((ok + 1)) ;;
    mixed) mixed=$((mixed + 1)) ;;
    *) incomplete=$((incomplete + 1)) ;;
  esac
  # The backups of a first "-->" are the left list twice.
  if [ -f "$folder/ts1.da~" ] && ! cmp -s "$folder/ts0.da~" "$folder/ts1.da~" &&
     [ "$(check_pair "$folder/ts0.da~" "$folder/ts1.da~" "$types" no)" != ok ]; then
    backups_mixed=$((backups_mixed + 1))
  fi
  # Orders to rename from for the next "-->".
  [ -s "$folder/ts1.dat" ] || "$cli" --home "$home" generate --applied "$folder" >/dev/null
done

# "-->" and "<--" at once, on a small folder.
make_report "$work/race.rep" 2000
race_home=$work/race
mkdir -p "$race_home"
"$cli" --home "$race_home" import "$work/race.rep" >/dev/null
race_folder=$race_home/Kill/001
race_ok=0 race_bad=0 race_busy=0
for ((r = 1; r <= races; r++)); do
  set +e
  "$cli" --home "$race_home" generate --applied "$race_folder" >/dev/null 2>&1 &
  a=$!
  "$cli" --home "$race_home" restore --applied "$race_folder" >/dev/null 2>&1 &
  b=$!
  wait "$a"; sa=$?
  wait "$b"; sb=$?
  set -e
  [ "$sa" -eq 3 ] || [ "$sb" -eq 3 ] && race_busy=$((race_busy + 1))
  if [ "$(check_pair "$race_folder/ts0.dat" "$race_folder/ts1.dat" 2000 no)" = ok ]; then
    race_ok=$((race_ok + 1))
  else
    race_bad=$((race_bad + 1))
  fi
done

echo "one run of \"-->\" on $types types: $run_ms ms"
echo "kills: $kills (\"-->\" ${killed[generate]}, \"<--\" ${killed[restore]}, import ${killed[import]};" \
  "the command had finished before $finished of them)"
echo "  kills that left files of ours: $left_behind ($files_left files)"
echo "  after the next command there:"
echo "    list pairs complete and matching: $ok"
echo "    mixed list pairs: $mixed"
echo "    incomplete list files: $incomplete"
echo "    mixed backup pairs: $backups_mixed"
echo "    files of ours left: $stayed"
echo "    commands whose work stands (lists and stamp new): $renewed, undone: $((kills - renewed))"
echo "    info file's stamp agreeing with the lists: $stamps_agree, disagreeing: $stamps_disagree"
echo "    folders no longer marked: $unmarked_after"
echo "  right after the kill, before the next command:"
echo "    folder marked by its info file: $marked_kills (lists not whole or mixed: $marked_broken," \
  "stamp disagreeing with the lists: $marked_disagree)"
echo "    info file moved aside by the group at that moment: $unmarked_kills"
echo "\"-->\" and \"<--\" at once: $races runs"
echo "  pairs matching afterwards: $race_ok, not matching: $race_bad"
echo "  runs where one command found the folder in use: $race_busy"
[ "$mixed" -eq 0 ] && [ "$incomplete" -eq 0 ] && [ "$backups_mixed" -eq 0 ] && [ "$stayed" -eq 0 ] &&
  [ "$race_bad" -eq 0 ] && [ "$marked_broken" -eq 0 ] && [ "$marked_disagree" -eq 0 ] &&
  [ "$stamps_disagree" -eq 0 ] && [ "$unmarked_after" -eq 0 ]
