#!/usr/bin/env bash
# The program under xboard (engine protocol, virtual X server) in Analysis
# mode: xboard's analysis window asks for the status with "." every couple
# of seconds, and within SECONDS every request is answered with a stat01
# line while the analysis goes on (its depth never goes back).
#
#   xboard_analysis_status.sh PROGRAM [SECONDS]     (exit 77 when a peer is missing)
set -u
program=$(readlink -f "$1")
seconds=${2:-10}
for tool in /usr/games/xboard /usr/bin/xvfb-run; do
  [ -x "$tool" ] || { echo "$tool is not installed; skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cat > session.sh <<SESSION
/usr/games/xboard -fcp "$program -x" -fd "$work" -initialMode Analysis -debug > xboard.out 2>&1 &
xboard=\$!
sleep $seconds
kill \$xboard
wait \$xboard
SESSION
timeout $((seconds + 60)) xvfb-run -a bash session.sh
asked=$(grep -cE '^[0-9]+ >first : \.$' xboard.debug)
answered=$(grep -cE '^[0-9]+ <first : stat01: [0-9]+ [0-9]+ [0-9]+ [0-9]+ [0-9]+' xboard.debug)
grep -E 'first : (\.$|stat01)' xboard.debug | tail -4
if [ "$asked" -lt 2 ]; then echo "xboard asked for the status $asked times:"; tail -30 xboard.debug; exit 1; fi
if [ "$answered" -lt $((asked - 1)) ]; then echo "$answered answers to $asked requests"; tail -30 xboard.debug; exit 1; fi
depths=$(grep -oE '<first : stat01: [0-9]+ [0-9]+ [0-9]+' xboard.debug | awk '{ print $6 }' | tr '\n' ' ')
if ! echo "$depths" | awk '{ for (i = 2; i <= NF; ++i) if ($i + 0 < $(i - 1) + 0) exit 1 }'; then
  echo "the analysis started again: depths $depths"; exit 1
fi
exit 0
