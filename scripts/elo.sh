#!/usr/bin/env bash
# Measures the strength of one engine against another in a match: games in
# parallel on a clock, each opening played twice with the colours reversed,
# every move judged by the program's own move generator. Prints each game as
# it ends with the running W/D/L, and at the end the score, the Elo
# difference with its 95% margin, the likelihood of superiority, the SPRT
# verdict and the faults of each engine (illegal moves, time forfeits,
# protocol errors, crashes) counted apart.
#
#   scripts/elo.sh [--build DIR] --a CMD [--a-proto xboard|uci] --b CMD [--b-proto xboard|uci] [OPTIONS]
#
# Engines (A is the one under test; the figures are A's):
#   --a CMD, --b CMD         the command line, split at blanks (no shell)
#   --a-proto, --b-proto     xboard (the default) or uci
#   --a-option NAME=VALUE    a UCI option (setoption), repeatable: Hash=16
#   --a-init LINE            a line sent as it is after the hand-shake, repeatable
#                            (xboard: "memory 64"; UCI: any command)
#   --a-name NAME            the name in the PGN and the log (default: the
#                            program's file name, -A/-B when both have the same)
#   (and the same with --b-)
# Clock (one thread each, no pondering):
#   --tc 40/10               40 moves in 10 seconds, repeating (the default)
#   --tc 10+0.1              the game in 10 seconds, 0.1 added per move
#   --timemargin MS          how far an engine may overstep its clock (default 0)
# Length and test:
#   --games N                at most N games (default 100; rounded up to pairs)
#   --sprt ELO0 ELO1         stop when the sequential test decides (alpha = beta
#                            = 0.05 unless --alpha/--beta say otherwise); without
#                            --games it goes on until it does
#   --concurrency C          games at a time (default 1)
# Openings:
#   --openings FILE.pgn      the first --plies K (default 8) plies of each game of
#                            the file, each line once, shuffled by --seed S
#                            (default 1); without a file, K random legal plies
# Adjudication, by the scores both engines report:
#   --resign MOVES CP        a win when both see one side CP ahead for MOVES moves
#                            each (default 4 1000)
#   --draw MOVE MOVES CP     a draw from move MOVE when both see |score| <= CP for
#                            MOVES moves each (default 80 4 10)
#   --max-plies P            a draw at P plies (default 600)
#   --no-adjudication        only the rules end games (and the ply limit)
# Output:
#   --pgn FILE               append every game (moves with score/depth and time)
#   --quiet                  only the summary
#
# The statistics: Elo is logistic; the margin is the normal approximation of
# the mean score; the pentanomial figures (pairs of games) are the ones to
# trust; the SPRT is the generalised SPRT on the pentanomial counts (see
# bench/elo/stats.h). Exit status 0, 1 on an internal failure, 77 when an
# engine cannot be started.
#
# Examples:
#   scripts/elo.sh --a "$PWD/build/tarvokchess -x" --b /usr/games/phalanx \
#       --tc 40/4 --concurrency 6 --games 200 --openings /work/shared/data/twic0920.pgn --pgn /tmp/m.pgn
#   scripts/elo.sh --a '/tmp/new/tarvokchess -x --style=modern' --b '/tmp/old/tarvokchess -x' \
#       --tc 40/8 --concurrency 6 --sprt 0 5 --openings /work/shared/data/twic0920.pgn
#   scripts/elo.sh --a 'build/tarvokchess -u' --a-proto uci --b /usr/games/stockfish --b-proto uci \
#       --b-option UCI_LimitStrength=true --b-option UCI_Elo=1800 --b-option Hash=16 --tc 10+0.1
#
# The tool is bench/elo_match.cpp, built as elo_match in the build directory
# (by default the build/ of this worktree; built here when missing).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
if [ "${1:-}" = "--build" ]; then
  build=$(cd "${2:?--build DIR}" && pwd)
  shift 2
fi
if [ ! -x "$build/elo_match" ]; then
  echo "building elo_match in $build" >&2
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >&2
  cmake --build "$build" -j4 --target elo_match >&2
fi
exec "$build/elo_match" "$@"
