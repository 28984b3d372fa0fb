<?php
// growth.php wide|deep SIZE: prints the nanoseconds of kestrune_get_data(), and the bytes that the
// profile holds for each of its call paths.

require __DIR__ . '/../tests/php/test.inc';

function deep(int $paths): int
{
    return $paths > 1 ? deep($paths - 1) + 1 : 1;
}

// wide() calls ten functions that all call each other.
$children = implode(array_map(fn ($i) => " + wide$i(\$paths / 10)", range(0, 9)));
foreach (['', ...range(0, 9)] as $i) {
    eval("function wide$i(\$paths) { return \$paths < 10 ? 1 : 1 $children; }");
}

[, $shape, $size] = $argv;
$shape((int) $size);
$before = process_status('RssAnon');
kestrune_enable('span');
$paths = $shape((int) $size);
kestrune_disable('span');
$bytes = (process_status('RssAnon') - $before) * 1024 / $paths;

for ($best = INF, $i = 0; $i < 5; $i++) {
    $start = hrtime(true);
    kestrune_get_data();
    $best = min($best, hrtime(true) - $start);
}
echo "$best $bytes";
