s/^Time = [0-9]+ seconds$/Time = T seconds/
s/^(Games|Positions) per second: [0-9.]+$/\1 per second: R/
s/^Time = [0-9.]+ Rate=[0-9]+ /Time = T Rate=R /
