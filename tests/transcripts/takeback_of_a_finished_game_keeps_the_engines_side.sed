s/^Time = [0-9.]+ Rate=[0-9]+ /Time = T Rate=R /
