--TEST--
An extension that was there first still sees every event and allocation
--FILE--
<?php
require __DIR__ . '/../test.inc';

$code = <<<'PHP'
    function events() {
        $before = neighbour_counts();
        @trigger_error('');
        try { throw new Exception; } catch (Exception) {}
        require '/dev/null';
        for ($i = 0; $i < 1000; $i++) { $text = "text $i"; }
        $seen = array_map(fn ($now, $then) => min($now - $then, 1000), neighbour_counts(), $before);
        echo implode(' ', $seen), "\n";
    }
    check_range('tracked', profile(fn () => events())->node('events')->allocations, 1000);
    events();
    kestrune_enable('left open');
    PHP;
$code = str_replace('/dev/null', stream_get_meta_data($empty = tmpfile())['uri'], $code);
$build = getenv('KESTRUNE_BUILD');
echo run_php($code, [], ['KESTRUNE_FIRST_OPTION' => "-dextension=$build/tests/neighbour.so"]);
?>
--EXPECT--
1 1 1 1000
tracked: ok
1 1 1 1000
