#!/usr/bin/env bash
# Runs one transcript: the program reads CASE.in on standard input and its
# standard output and exit status must equal CASE.out and CASE.status.
#
#   run_transcript.sh PROGRAM CASE
#
# Optional companions of CASE.in:
#   CASE.args    command-line arguments (one line, split as the shell splits words)
#   CASE.status  the expected exit status (0 when absent)
#   CASE.files/  files copied into the empty working directory before the run
#   CASE.sed     sed script applied to the output before comparison (masks times)
#   CASE.after   shell commands run in the working directory afterwards; what
#                they print is appended to the output (shows files the run wrote)
set -u
program=$1
case=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -d "$case.files" ]; then cp -R "$case.files/." "$work/"; fi
args=()
if [ -f "$case.args" ]; then read -r -a args < "$case.args"; fi
expected_status=0
if [ -f "$case.status" ]; then expected_status=$(tr -d ' \n' < "$case.status"); fi

# The program sees itself as "tarvokchess" whatever the build directory is.
( cd "$work" && timeout 100 bash -c 'exec -a tarvokchess "$0" "$@"' "$program" "${args[@]}" \
    < "$case.in" > "$work/.stdout" 2> "$work/.stderr" )
status=$?
if [ -f "$case.after" ]; then ( cd "$work" && bash "$case.after" ) >> "$work/.stdout" 2>&1; fi
if [ -f "$case.sed" ]; then sed -E -f "$case.sed" "$work/.stdout" > "$work/.filtered"; else cp "$work/.stdout" "$work/.filtered"; fi

failed=0
if ! diff -u "$case.out" "$work/.filtered"; then
  echo "transcript $(basename "$case"): standard output differs (expected -, actual +)"
  failed=1
fi
if [ "$status" != "$expected_status" ]; then
  echo "transcript $(basename "$case"): exit status $status, expected $expected_status"
  failed=1
fi
if [ $failed != 0 ] && [ -s "$work/.stderr" ]; then
  echo "--- standard error:"; head -c 4000 "$work/.stderr"
fi
exit $failed
