s/ nps [0-9]+ / nps N /
s/ time [0-9]+ / time T /
# book.dat's three best moves are chosen among at random.
/^info string book move /{N;s/^info string book move (d2d4|e2e4|g1f3)\nbestmove \1$/info string book move M\nbestmove M/}
