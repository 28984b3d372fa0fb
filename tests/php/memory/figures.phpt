--TEST--
A block is credited to the call that allocated it, wherever it is freed
--FILE--
<?php
require __DIR__ . '/../test.inc';

// Figures are shown in megabytes, in which the engine's small allocations vanish.
function show(Profile $profile, string $path, string $span = 'span')
{
    $node = $profile->node($path, $span);
    $figures = array_map(fn ($bytes) => round($bytes / 1e6), [$node->allocated, $node->freed, $node->net, $node->peak]);
    vprintf("$span $path: allocated %d, freed %d, net %d, peak %d\n", $figures);
}

$megabyte = str_repeat('x', 1_000_000);
function make() { global $megabyte; return "$megabyte."; }
function drop() { $GLOBALS['kept'] = null; }
function churn() { global $megabyte; for ($i = 0; $i < 1000; $i++) { $copy = "$megabyte$i"; $copy = null; } }
function grow() { global $kept, $megabyte; $kept .= $megabyte; }
function drain() { global $megabyte; kestrune_disable('first'); return ["$megabyte.", make()]; }
function task() { global $megabyte; Fiber::suspend(); return "$megabyte."; }

$profile = profile(function () {
    global $kept;
    $kept = make();
    $other = make();
    drop();
    churn();
    $kept = make();
    grow();
});
array_map(fn ($path) => show($profile, $path), ['make', 'drop', 'churn', 'grow']);
check_range('allocations', $profile->node('churn')->allocations, 1000, 2500);

kestrune_reset();
kestrune_enable('first', KESTRUNE_FLAG_MEMORY);
kestrune_enable('second');
kestrune_enable('without', KESTRUNE_FLAG_WALL_TIME);
$kept = drain();
drop();
$fiber = new Fiber('task');
$fiber->start();
$fiber->resume();
kestrune_disable('second');
kestrune_disable('without');
$profile = Profile::fetch();
show($profile, 'drain', 'first');
show($profile, 'drain', 'second');
show($profile, 'drain > make', 'second');
show($profile, 'task', 'second');
show($profile, 'drain', 'without');
?>
--EXPECT--
span make: allocated 3, freed 3, net 0, peak 2
span drop: allocated 0, freed 0, net 0, peak 0
span churn: allocated 1000, freed 1000, net 0, peak 1
span grow: allocated 2, freed 0, net 2, peak 2
allocations: ok
first drain: allocated 2, freed 2, net 0, peak 2
second drain: allocated 1, freed 1, net 0, peak 1
second drain > make: allocated 1, freed 1, net 0, peak 1
second task: allocated 1, freed 0, net 1, peak 1
without drain: allocated 0, freed 0, net 0, peak 0
