--TEST--
At most 500,000 blocks are tracked at a time
--FILE--
<?php
require __DIR__ . '/../test.inc';

function strings(int $count) { for ($i = 0; $i < $count; $i++) { $list[] = (string) ($i + 10); } return $list; }
function beyond() { return strings(1000); }
function after() { return strings(1000); }

$profile = profile(function () {
    $kept = strings(600_000);
    beyond();
    $kept = null;
    after();
});
check_range('up to the limit', $profile->node('strings')->allocations, 499_000, 501_000);
check_range('beyond it', $profile->node('beyond > strings')->allocations, 0, 500);
check_range('after frees', $profile->node('after > strings')->allocations, 1000, 1500);
?>
--EXPECT--
up to the limit: ok
beyond it: ok
after frees: ok
