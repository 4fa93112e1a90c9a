# Splits a PGN file into its games, for bench/pgn_round_trip.sh:
#
#   perl bench/pgn_split_games.pl FILE DIR
#
# writes DIR/N.pgn (game N as the file has it, comments and all) and
# DIR/N.bare (its tags, main-line moves and result only, so that a reader
# that refuses some annotation still reads the moves); prints the number of
# games. A game ends at its result, or where tags follow its moves. This
# tokenizer is the benchmark's own, independent of the program's reader.
use strict; use warnings;
my ($file, $dir) = @ARGV;
open(my $in, '<:raw', $file) or die "$file: $!";
my $text = do { local $/; <$in> };
my (@orig, @bare) = ('');
@bare = ('');
my $n = 0; my $moves = 0; my $tagSeen = 0; my $atLineStart = 1;
sub newgame { ++$n; $orig[$n] = ''; $bare[$n] = ''; $moves = 0; }
newgame();
# A variation with what it holds, braces and rest-of-line comments included.
my $variation = qr/(?<v>\((?:[^(){};]++|\{[^}]*\}?|;[^\n]*|(?&v))*\)?)/;
while (length $text) {
  my $tok;
  if ($atLineStart && $text =~ s/^(%[^\n]*)//) { $orig[$n] .= $1; $atLineStart = 0; next; }
  if ($text =~ s/^(\s+)//) { $tok = $1; $orig[$n] .= $tok; $bare[$n] .= $tok =~ /\n/ ? "\n" : ' '; $atLineStart = $tok =~ /\n$/; next; }
  $atLineStart = 0;
  if ($text =~ s/^(\{[^}]*\}?)//) { $orig[$n] .= $1; $bare[$n] .= ' '; next; }
  if ($text =~ s/^(;[^\n]*)//) { $orig[$n] .= $1; next; }
  if ($text =~ s/^($variation)//) { $orig[$n] .= $1; $bare[$n] .= ' '; next; }
  if ($text =~ s/^(\$\d*)//) { $orig[$n] .= $1; $bare[$n] .= ' '; next; }
  if ($text =~ s/^(\[[^\]\n]*\]?)//) {
    newgame() if $moves;
    $tagSeen = 1;
    $orig[$n] .= $1; $bare[$n] .= "$1\n"; next;
  }
  if ($text =~ s/^(1-0|0-1|1\/2-1\/2|\*)(?=[\s\[{(;]|$)//) {
    $orig[$n] .= $1; $bare[$n] .= " $1\n"; newgame(); next;
  }
  if ($text =~ s/^([^\s{}();\[\]\$*]+|.)//s) {
    # Text before the first tag is no game's move text.
    $orig[$n] .= $1;
    next unless $tagSeen;
    $bare[$n] .= $1; $moves = 1; next;
  }
}
--$n if $orig[$n] !~ /\S/;
for my $i (1 .. $n) {
  open(my $o, '>:raw', "$dir/$i.pgn") or die; print $o $orig[$i]; close $o;
  open(my $b, '>:raw', "$dir/$i.bare") or die; print $b $bare[$i], "\n"; close $b;
}
print "$n\n";
