--TEST--
Memory is tracked when PHP runs on the system allocator
--ENV--
USE_ZEND_ALLOC=0
--FILE--
<?php
require __DIR__ . '/../test.inc';

$node = profile(fn () => strlen(str_repeat('x', 1_000_000)))->node('str_repeat');
check_range('allocated', $node->allocated, 1_000_000, 1_000_100);
check_range('net', $node->net, 0, 0);
kestrune_enable('left open');
?>
--EXPECT--
allocated: ok
net: ok
