#!/usr/bin/perl
# Readies a translated manual page for groff, which breaks lines only at
# spaces: a Japanese line may break after any character (\:) except before
# closing punctuation, and the page is set ragged right (.ad l), since
# justified Japanese stretches the few spaces it has. The date of .TH is
# quoted again, as it holds a space once configured.
use strict;
use warnings;
use utf8;
use open qw(:std :encoding(UTF-8));

while (my $line = <STDIN>) {
  if ($line =~ /^\.TH /) {
    $line =~ s/ (\@HORVANDE_MAN_DATE\@) / "$1" /;
    print $line, ".ad l\n";
    next;
  }
  $line =~ s/([\x{3000}-\x{9FFF}\x{FF00}-\x{FFEF}])(?![、。）」』\n])/$1\\:/g
    unless $line =~ /^\.\\"/;
  print $line;
}
