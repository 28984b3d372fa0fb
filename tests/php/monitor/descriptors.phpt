--TEST--
The files that our threads read never show among the script's descriptors
--FILE--
<?php
kestrune_enable('span', KESTRUNE_FLAG_WALL_TIME);
for ($seen = [], $end = hrtime(true) + 1e9; hrtime(true) < $end;) {
    $seen[implode(' ', scandir('/proc/self/fd'))] = true;
}
var_dump(count($seen));
?>
--EXPECT--
int(1)
