# Of each search's info lines the last one counts: it must hold a score and
# a time of at least a millisecond. The lines before it, the node counts and
# the centipawns depend on the search's order and evaluation.
/^info/{
:a
N
/\ninfo[^\n]*$/{
s/^[^\n]*\n//
ba
}
}
# A time of 0 stays unmasked and fails the comparison: every line has taken at least a millisecond.
s/ nps [0-9]+ / nps N /
s/ time [1-9][0-9]* / time T /
s/ nodes [0-9]+ / nodes N /
s/ score cp -?[0-9]+ / score cp S /
