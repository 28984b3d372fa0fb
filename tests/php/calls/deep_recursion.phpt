--TEST--
A recursion 100,000 deep is profiled, encoded and freed, even on a fiber's small stack
--INI--
memory_limit=-1
fiber.stack_size=256K
--FILE--
<?php
require __DIR__ . '/../test.inc';

function dive(int $levels) { return $levels > 1 ? dive($levels - 1) + 1 : 1; }

kestrune_enable('span');
dive(100_000);
kestrune_disable('span');
$fiber = new Fiber(fn () => [kestrune_get_data(), kestrune_reset()]);
$fiber->start();

$nodes = (new Profile($fiber->getReturn()[0]))->trees['span'];
var_dump(count($nodes), end($nodes)->depth, end($nodes)->count);
?>
--EXPECT--
int(100000)
int(99999)
int(1)
