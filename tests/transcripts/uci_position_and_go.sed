s/ nps [0-9]+ / nps N /
s/ time [0-9]+ / time T /
