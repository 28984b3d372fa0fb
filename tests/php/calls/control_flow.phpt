--TEST--
Exceptions, generators and fibers keep the stacks in step
--FILE--
<?php
require __DIR__ . '/../test.inc';

function leaf() { getmypid(); }
function thrower() { throw $GLOBALS['exception']; }
function middle() { try { thrower(); } finally { leaf(); } }
function looped() { yield leaf(); yield from delegate(); thrower(); }
function delegate() { yield leaf(); }
function stepped() { yield leaf(); }
function task() { Fiber::suspend(); leaf(); }

$exception = new Exception;
$without_leaves = '/^(?!.*getmypid)/';

echo "-- exceptions and generators\n";
profile(function () {
    try { middle(); } catch (Exception) {}
    try { foreach (looped() as $value); } catch (Exception) {}
    stepped()->current();
    leaf();
})->dump('span', $without_leaves);

echo "-- fibers\n";
kestrune_reset();
[$first, $second] = [new Fiber('task'), new Fiber('task')];
kestrune_enable('span');
$first->start();
$second->start();
$first->resume();
kestrune_disable('span');
usleep(20_000);
$second->resume();
$profile = Profile::fetch();
$profile->dump('span', $without_leaves);
check_range('drained on a fiber', $profile->node('task')->wallMax, 20_000);
?>
--EXPECT--
-- exceptions and generators
Generator::current > leaf x1
Generator::current x1
delegate > leaf x1
delegate x2
leaf x1
looped > leaf x1
looped > thrower x1
looped x3
middle > leaf x1
middle > thrower x1
middle x1
-- fibers
Fiber::resume x1
Fiber::start x2
task > Fiber::suspend x2
task > leaf x1
task x2
drained on a fiber: ok
