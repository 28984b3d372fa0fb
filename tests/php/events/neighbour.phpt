--TEST--
An extension that was there first still sees every event, allocation and call
--FILE--
<?php
require __DIR__ . '/../test.inc';

$code = <<<'PHP'
    function events() {
        $before = neighbour_counts();
        @trigger_error('');
        try { throw new Exception; } catch (Exception) {}
        require '/dev/null';
        for ($i = 0; $i < 1000; $i++) { $text = ucfirst("text $i"); }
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

echo "-- loaded by dl()\n";
$code = <<<'PHP'
    function work() { return ucfirst('on'); }
    set_error_handler(fn () => throw new Exception);
    $loaded = dl('kestrune.so');
    kestrune_enable('span', KESTRUNE_FLAG_ALL);
    $before = neighbour_counts()['calls'];
    echo json_encode([$loaded, work(), neighbour_counts()['calls'] - $before, kestrune_get_flags()]), "\n";
    register_shutdown_function(fn () => var_dump(kestrune_get_data() !== ''));
    PHP;
$command = [PHP_BINARY, '-n', "-dextension_dir=$build", "-dextension=$build/tests/neighbour.so", '-r', $code];
echo 'status ' . proc_close(proc_open($command, [], $pipes)), "\n";
?>
--EXPECT--
1 1 1 1000 1000
tracked: ok
1 1 1 1000 1000
-- loaded by dl()

Warning: Kestrune records nothing when loaded by dl(): it belongs in php.ini in Unknown on line 0
[true,"On",3,0]
bool(true)
status 0
