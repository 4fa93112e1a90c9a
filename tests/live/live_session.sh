# Shared by the live tests: runs the program with its standard input on a
# pipe that the test writes to line by line, while the output collects in a
# file the test can watch.
#
#   start_program PROGRAM ARGS...   then   send LINE   wait_for TEXT SECONDS
set -u
work=$(mktemp -d)
trap 'kill "$program_pid" 2>/dev/null; rm -rf "$work"' EXIT
mkfifo "$work/in"

start_program() {
  "$@" < "$work/in" > "$work/out" 2>&1 &
  program_pid=$!
  exec 3> "$work/in"
}

send() { printf '%s\n' "$1" >&3; }

# Milliseconds on the wall clock, and since an earlier reading.
now() { date +%s%3N; }
ms_since() { echo $(( $(now) - $1 )); }

# Waits until the output holds TEXT, for at most SECONDS; fails otherwise.
wait_for() {
  local text=$1 limit=$(( $2 * 1000 )) since
  since=$(now)
  while ! grep -qF -- "$text" "$work/out"; do
    if [ "$(ms_since "$since")" -ge "$limit" ]; then
      echo "no \"$text\" after $2 s; output was:"; cat "$work/out"; return 1
    fi
    sleep 0.1
  done
}

finish() {
  send quit
  exec 3>&-
  wait "$program_pid"
}

# CPU time (user and system) the program has used so far, in milliseconds.
cpu_ms() {
  local fields ticks
  read -r -a fields < <(sed 's/.*) //' "/proc/$program_pid/stat")
  ticks=$(( fields[11] + fields[12] ))
  echo $(( ticks * 1000 / $(getconf CLK_TCK) ))
}

# Fails when the program uses more than LIMIT ms of CPU time in SECONDS of
# wall time, naming the situation WHAT.
expect_idle() {
  local what=$1 seconds=$2 limit=$3 before used
  before=$(cpu_ms)
  sleep "$seconds"
  used=$(( $(cpu_ms) - before ))
  if [ "$used" -gt "$limit" ]; then echo "$what: $used ms of CPU in $seconds s"; return 1; fi
}
