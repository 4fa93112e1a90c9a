s/^Position ([ 0-9]+\/[0-9]+) .*$/Position \1 MOVE SCORE NODES/
s/^[0-9]+ nodes [0-9]+ nps$/N nodes M nps/
