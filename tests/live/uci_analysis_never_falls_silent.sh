#!/usr/bin/env bash
# A GUI watching a long analysis never sits before a silent engine. Under
# the Universal Chess Interface, six seconds of infinite analysis of a
# middlegame bring a line with depth, nodes, speed, time and table use at
# least every 1.5 s (once a second, with room for a busy machine), and the
# root move being searched after the first second. Under the xboard
# protocol, the status request "." of the analysis window is answered with
# stat01 while the analysis goes on, without restarting it.
. "$(dirname "$0")/live_session.sh"
program=$1
middlegame="r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2NBPN2/PP3PPP/R1BQK2R w KQ - 0 8"

# Every line the program writes, with the wall-clock millisecond it arrived.
( "$program" -u < "$work/in" | while IFS= read -r line; do printf '%s %s\n' "$(date +%s%3N)" "$line"; done \
    > "$work/out" ) &
program_pid=$!
exec 3> "$work/in"
send "uci"
wait_for "uciok" 5 || exit 1
send "setoption name Hash value 32"
send "position fen $middlegame"
send "go infinite"
sleep 6
send "stop"
wait_for "bestmove" 5 || exit 1
send "quit"
exec 3>&-
wait "$program_pid"

# The longest gap between the info lines with depth and nodes, up to the
# bestmove that answers the stop.
gap=$(awk '$2 == "info" && $3 == "depth" && / nodes / && / time / && / hashfull / {
             if (last) { d = $1 - last; if (d > most) most = d } else first = $1; last = $1 }
           $2 == "bestmove" { if (first && $1 - last > most) most = $1 - last }
           END { if (!first) print 99999; else print most }' "$work/out")
if [ "$gap" -gt 1500 ]; then echo "$gap ms without a line:"; cat "$work/out"; exit 1; fi
if ! grep -qE ' currmove [a-h][1-8][a-h][1-8][qrbn]? currmovenumber [1-9]' "$work/out"; then
  echo "no currmove in six seconds:"; cat "$work/out"; exit 1
fi
seconds=$(awk '$2 == "info" && / time / { for (i = 2; i < NF; ++i) if ($i == "time") t = $(i + 1) } END { print int(t / 1000) }' "$work/out")
if [ "$seconds" -lt 5 ]; then echo "the last line came after $seconds s, not near six:"; cat "$work/out"; exit 1; fi

# xboard's analysis: three status requests a second apart, each answered,
# by one search that goes deeper (a search restarted by "." would start
# again from depth 1 and print its first iteration again).
rm -f "$work/in"; mkfifo "$work/in"
start_program "$program" -x
send "xboard"
send "protover 2"
wait_for "done=1" 5 || exit 1
send "post"
send "setboard $middlegame"
send "analyze"
for _ in 1 2 3; do sleep 1; send "."; done
sleep 0.5
send "exit"
finish || { echo "exit status $?"; exit 1; }
answers=$(grep -c '^stat01: ' "$work/out")
if [ "$answers" -ne 3 ]; then echo "$answers stat01 answers to three requests:"; cat "$work/out"; exit 1; fi
if grep '^stat01: ' "$work/out" | grep -qvE '^stat01: [0-9]+ [0-9]+ [0-9]+ [0-9]+ [0-9]+( [^ ]+)?$'; then
  echo "a malformed stat01 line:"; grep '^stat01: ' "$work/out"; exit 1
fi
# The depth of every thinking line and status answer, in order: never less
# than the one before.
depths=$(awk '/^[0-9]+ -?[0-9]+ [0-9]+ [0-9]+ / { print $1 } /^stat01: / { print $4 }' "$work/out" | tr '\n' ' ')
if ! echo "$depths" | awk '{ for (i = 2; i <= NF; ++i) if ($i + 0 < $(i - 1) + 0) exit 1 }'; then
  echo "the depth went back, the analysis started again: $depths"; cat "$work/out"; exit 1
fi
exit 0
