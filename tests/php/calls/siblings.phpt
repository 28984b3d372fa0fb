--TEST--
Calls of one path with different metadata are siblings, and the slowest has the children
--FILE--
<?php
require __DIR__ . '/../test.inc';

function mysql_query($sql, $ms) { usleep($ms * 1000); }

$profile = profile(function () {
    mysql_query('SELECT a', 30);
    mysql_query('SELECT b = 1', 1);
    mysql_query('SELECT b = 2', 1);
    mysql_query('SELECT c', 1);
});
$profile->dump();

$roots = array_values(array_filter($profile->trees['span'], fn ($node) => $node->depth === 0));
$walls = $sorted = array_column($roots, 'wall');
sort($sorted);
echo json_encode([$walls === $sorted, array_column($roots, 'children')]), "\n";
?>
--EXPECT--
mysql_query > usleep x1 {microseconds=30000}
mysql_query > usleep x3 {microseconds=1000}
mysql_query x1 {query=SELECT a, query_type=SELECT, source=mysql}
mysql_query x1 {query=SELECT c, query_type=SELECT, source=mysql}
mysql_query x2 {query=SELECT b = ?, query_type=SELECT, source=mysql}
[true,[0,0,2]]
