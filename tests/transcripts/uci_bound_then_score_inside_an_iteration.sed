# A time of 0 stays unmasked and fails the comparison: every line has taken at least a millisecond.
s/ nps [0-9]+ / nps N /
s/ time [1-9][0-9]* / time T /
