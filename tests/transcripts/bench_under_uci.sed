s/^([0-9]+ nodes) [0-9]+ nps$/\1 M nps/
