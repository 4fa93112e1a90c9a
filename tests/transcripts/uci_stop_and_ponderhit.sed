# How far the searches get before the next line arrives depends on the machine.
/^info (depth|currmove)/d
# The reply the engine expects is whatever the deepest finished iteration
# found when the stop came, so it too depends on the machine; that a ponder
# move comes with every bestmove is what counts here.
s/ ponder [a-h][1-8][a-h][1-8][nbrq]?$/ ponder MOVE/
