#!/usr/bin/env bash
# Games this program saves are read by an independent PGN reader
# (pgn-extract) without a complaint, with the same main line: games loaded
# with comments, annotation glyphs, variations and rest-of-line comments and
# saved again; a game from a set-up position with Black to move; a game that
# ended in mate at the prompt. Skipped where pgn-extract is not installed.
set -u
program=$1
reader=$(command -v pgn-extract || echo /usr/games/pgn-extract)
[ -x "$reader" ] || { echo "pgn-extract is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat > annotated.pgn <<'PGN'
[Event "Club"]
[Site "Here"]
[Date "2020.01.02"]
[Round "1"]
[White "A, B"]
[Black "C, D"]
[Result "1-0"]
[ECO "C60"]

{Opening words} 1. e4 e5 2. Nf3 $1 ; an aside
Nc6 3. Bb5 a6 4. Ba4 (4. Bxc6 dxc6 $10 (4... bxc6 5. O-O)) 4... Nf6 5. O-O!?
Be7 6. Re1 $6 (6. d4 exd4 7. e5 {the main line}) 6... b5 ($142 6... O-O)
7. Bb3 () d6 8. c3 ({only a comment}) 8... O-O 9. h3 1-0
PGN

main_line() {
  "$reader" -s -C -N -V --notags -Wuci -w100000 "$1" 2>/dev/null | tr -s ' \n' ' '
}
complaints() { "$reader" -s "$1" 2>&1 >/dev/null; }

failed=0
check() {  # FILE SAVED WHAT
  local said
  said=$(complaints "$2")
  if [ -n "$said" ]; then echo "$3: pgn-extract complains about the saved game:"; echo "$said" | head -5; failed=1; fi
  if [ "$(main_line "$1")" != "$(main_line "$2")" ]; then
    echo "$3: the main lines differ"; echo " read:  $(main_line "$1")"; echo " saved: $(main_line "$2")"; failed=1
  fi
}

printf 'pgnload annotated.pgn\npgnsave again.pgn\nquit\n' | "$program" -e >/dev/null 2>&1
# The original's main line; the reader itself refuses the original for its
# empty variations, the glyph that opens one and the rest-of-line comment.
cat > annotated_main.pgn <<'PGN'
[Event "Club"]

1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O 9. h3 1-0
PGN
check annotated_main.pgn again.pgn "annotated game"
grep -q "an aside" again.pgn || { echo "the rest-of-line comment was lost"; failed=1; }
grep -q "only a comment" again.pgn || { echo "the comment of the empty variation was lost"; failed=1; }

# A file that ends inside a variation, in a comment, after glyphs and a
# continuation mark that open variations: the saved game closes them.
printf '[Event "Open"]\n\n1. e4 e5 (1... c5 ({a win} $18 1... d5) (* 1... e6 {x (} ; a ((\n' > open.pgn
printf 'pgnload open.pgn\npgnsave open_saved.pgn\nquit\n' | "$program" -e >/dev/null 2>&1
printf '[Event "Open"]\n\n1. e4 e5 *\n' > open_expected.pgn
check open_expected.pgn open_saved.pgn "game left open"

# A game set up with Black to move, saved, then one played to mate.
printf 'force\nsetboard r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 3 3\nNf6\nNc3\nBc5\npgnsave setup.pgn\nnew\nforce\nf3\ne5\ng4\nQh4\npgnsave mate.pgn\nquit\n' |
  "$program" -e >/dev/null 2>&1
cat > setup_expected.pgn <<'PGN'
[Event "?"]
[SetUp "1"]
[FEN "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 3 3"]

3... Nf6 4. Nc3 Bc5 *
PGN
check setup_expected.pgn setup.pgn "set-up game"
printf '[Event "?"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n' > mate_expected.pgn
check mate_expected.pgn mate.pgn "game ended in mate"
grep -q '^\[Result "0-1"\]' mate.pgn || { echo "the mate's result is not in the Result tag"; failed=1; }

# Loading the saved games back here gives the same games again.
for f in again open_saved setup mate; do
  printf 'pgnload %s.pgn\npgnsave %s_twice.pgn\nquit\n' "$f" "$f" | "$program" -e >/dev/null 2>&1
  if ! diff <(grep -v '^\[Date' "$f.pgn") <(grep -v '^\[Date' "${f}_twice.pgn") >/dev/null; then
    echo "$f: saving the loaded game again gives another file"; diff "$f.pgn" "${f}_twice.pgn" | head; failed=1
  fi
done
exit $failed
