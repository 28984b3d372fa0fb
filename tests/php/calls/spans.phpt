--TEST--
Spans overlap, drain and can be enabled again
--FILE--
<?php
require __DIR__ . '/../test.inc';

function work() { usleep(20_000); }
function open_inner() { kestrune_enable('inner', KESTRUNE_FLAG_WALL_TIME); work(); }

// The calls after a disable are not the span's, and their ends must not close its frames.
function drain() { kestrune_disable('outer'); getmypid(); getmypid(); work(); }
function revive() { kestrune_disable('outer'); getmypid(); kestrune_enable('outer'); work(); }
function caller(string $function) { $function(); }

kestrune_enable('outer', KESTRUNE_FLAG_WALL_TIME);
open_inner();
caller('drain');
kestrune_disable('inner');
work();
kestrune_enable('outer');
caller('revive');
kestrune_disable('outer');

$profile = Profile::fetch();
foreach (['outer', 'inner'] as $span) {
    echo "-- $span\n";
    $profile->dump($span, '/^(?!.*usleep)/');
}
check_range('drained', $profile->node('caller > drain', 'outer')->wall, 20_000);

echo "-- reset inside a call\n";
function start_over() { kestrune_reset(); kestrune_enable('span'); getmypid(); }
kestrune_enable('span');
caller('start_over');
kestrune_disable('span');
Profile::fetch()->dump();
?>
--EXPECT--
-- outer
caller > drain x1
caller > revive > work x1
caller > revive x1
caller x2
open_inner > work x1
open_inner x1
-- inner
caller > drain > getmypid x2
caller > drain > work x1
caller > drain x1
caller x1
work x1
drained: ok
-- reset inside a call
getmypid x1
