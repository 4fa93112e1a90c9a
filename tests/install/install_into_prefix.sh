#!/usr/bin/env bash
# cmake --install into a fresh prefix gives a program that starts and plays,
# and a manual page that man (or groff) renders without a warning and that
# names every command the program lists in its help.
#
#   install_into_prefix.sh BUILD_DIR
set -u
build=$1

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > "$prefix/install.log" 2>&1 || { cat "$prefix/install.log"; exit 1; }

program=$(find "$prefix/bin" "$prefix/games" -name tarvokchess -type f 2>/dev/null | head -1)
[ -x "$program" ] || { echo "no program installed:"; cat "$prefix/install.log"; exit 1; }
out=$(printf 'depth 2\ne4\nquit\n' | "$program" -e 2>&1)
status=$?
[ $status = 0 ] || { echo "the installed program ended with status $status:"; echo "$out"; exit 1; }
case $out in
  *"My move is"*) ;;
  *) echo "the installed program did not answer e4:"; echo "$out"; exit 1 ;;
esac

page=$(find "$prefix/share/man/man6" -name 'tarvokchess.6*' | head -1)
[ -f "$page" ] || { echo "no manual page under share/man/man6"; exit 1; }
if command -v man > /dev/null; then
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)
elif command -v groff > /dev/null; then
  warnings=$( (gzip -dcf "$page" | groff -ww -man -Tutf8 -z) 2>&1)
else
  echo "neither man nor groff: the page is not rendered"
  warnings=""
fi
[ -z "$warnings" ] || { echo "the manual page renders with warnings:"; echo "$warnings"; exit 1; }

# Every command of the help list appears in the page's source.
text=$(gzip -dcf "$page")
missing=""
for word in $(printf 'help\nquit\n' | "$program" -e | sed -n 's/^  //p'); do
  case $word in ^C | . | \?) continue ;; esac
  printf '%s\n' "$text" | grep -qE "(^|[^a-z])$word([^a-z]|$)" || missing="$missing $word"
done
[ -z "$missing" ] || { echo "the manual page lacks:$missing"; exit 1; }
exit 0
