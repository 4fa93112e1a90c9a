# Times and rates depend on the machine.
s/Time = [0-9.]+$/Time = T/
s/^Time taken = [0-9.]+ secs$/Time taken = T secs/
s/^Rate = [0-9.]+ moves\/sec\.$/Rate = R moves\/sec./
