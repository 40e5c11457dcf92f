#!/usr/bin/perl
# The benchmark's inputs, the same for a seed: a log whose every line holds
# one 32-bit value (t=) among numbers that must stay as they are (a year, a
# host's digits, a process id, a port, an 11-digit id, a count), or, with
# --csv, lines whose third field is the value; with --micro, the log with
# every value written with six fraction digits (t=1000000000.123456), with
# --milli, in milliseconds (t=1000000000123); with --json, lines of JSON
# as Go's loggers write them, the time with six fraction digits in "ts".
#   perl bench/make_log.pl [--csv|--micro|--milli|--json] LINES [SEED]
use strict;
use warnings;

my $kind = @ARGV && $ARGV[0] =~ /^--/ ? shift @ARGV : '';
my $csv = $kind eq '--csv';
my ($lines, $seed) = (@ARGV, 1000000, 20261216)[0, 1];
srand($seed);
my @users = qw(alice bob carol dave erin frank grace heidi);
my @actions = qw(login logout upload download);
for (1 .. $lines) {
  my $value = 100000000 + int(rand(2147483647 - 100000000));
  # A fraction, or milliseconds, of a second since 2001: every value has
  # the digits its unit picks by default.
  if ($kind eq '--micro' || $kind eq '--milli' || $kind eq '--json') {
    $value = 1000000000 + int(rand(2147483647 - 1000000000));
    $value = $kind ne '--milli' ? sprintf("%d.%06d", $value, int(rand(1000000)))
                                : sprintf("%d%03d", $value, int(rand(1000)));
  }
  my $user = $users[rand @users];
  if ($kind eq '--json') {
    printf "{\"level\":\"info\",\"ts\":%s,\"msg\":\"handled request\",\"user\":\"%s\",\"status\":%d}\n",
      $value, $user, (200, 200, 200, 404, 500)[rand 5];
    next;
  }
  if ($csv) {
    printf "%d,%s,%d,%s\n", int(rand(99999)), $user, $value, $actions[rand @actions];
    next;
  }
  printf "2026 host=web%02d pid=%d t=%s port=%d id=%d msg=\"user %d %s\"\n",
    int(rand(100)), int(rand(99999)), $value, int(rand(65536)),
    10000000000 + int(rand(89999999999)), int(rand(1000)), $actions[rand @actions];
}
