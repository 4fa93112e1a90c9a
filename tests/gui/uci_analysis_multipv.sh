#!/usr/bin/env bash
# The program as a UCI engine in xboard's Analysis mode (through polyglot,
# under a virtual X server) with MultiPV 3: within SECONDS of analysis of the
# starting position, some depth shows three lines with three different first
# moves, as the engine output window lists them.
#
#   uci_analysis_multipv.sh PROGRAM [SECONDS]     (exit 77 when a peer is missing)
set -u
program=$(readlink -f "$1")
seconds=${2:-10}
for tool in /usr/games/xboard /usr/games/polyglot /usr/bin/xvfb-run; do
  [ -x "$tool" ] || { echo "$tool is not installed; skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# xboard runs until it is ended: analysis has no end of its own.
cat > session.sh <<SESSION
/usr/games/xboard -fcp "/usr/games/polyglot -noini -ec $program" -firstOptions "MultiPV=3" \
  -initialMode Analysis -debug > xboard.out 2>&1 &
xboard=\$!
sleep $seconds
kill \$xboard
wait \$xboard
SESSION
timeout $((seconds + 60)) xvfb-run -a bash session.sh
# The engine's lines as xboard received them: DEPTH SCORE TIME NODES PV...
lines=$(grep -E '^[0-9]+ <first : +[0-9]+ [-+]?[0-9]+ [0-9]+ [0-9]+ ' xboard.debug | sed -E 's/^[0-9]+ <first : +//')
if [ -z "$lines" ]; then echo "no analysis lines reached xboard:"; tail -40 xboard.debug; exit 1; fi
best=$(echo "$lines" | awk '{ first[$1] = first[$1] " " $5 }
  END { for (d in first) { n = split(first[d], m, " "); delete seen; k = 0
          for (i = 1; i <= n; ++i) if (!(m[i] in seen)) { seen[m[i]] = 1; ++k }
          if (k > most) most = k }
        print most + 0 }')
echo "$lines" | tail -6
if [ "$best" -lt 3 ]; then echo "at most $best different first moves at one depth, not 3"; exit 1; fi
exit 0
