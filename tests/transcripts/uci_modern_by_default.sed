# The modern search answers under UCI unless told otherwise: what counts
# is a legal bestmove and the mate it finds, whatever the counts and times.
/^info string/b
/^info/{/score mate/!d}
s/^info .*(score mate -?[0-9]+).* pv ([a-h][1-8][a-h][1-8]).*/info ... \1 ... pv \2 .../
s/^bestmove ([a-h][1-8][a-h][1-8][nbrq]?).*/bestmove \1/
