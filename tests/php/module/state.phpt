--TEST--
Flags, attributes and span names last until a reset, which gives a large profile's memory back
--FILE--
<?php
require __DIR__ . '/../test.inc';

foreach ([0, -1, 0x800000] as $flags) {
    kestrune_enable('span', $flags);
    printf("%d gives 0x%x\n", $flags, kestrune_get_flags());
    kestrune_reset();
}

kestrune_set_attribute('too early', 'dropped');
kestrune_enable("a\xFF\0cut", KESTRUNE_FLAG_CPU_TIME);
kestrune_enable("a\xFE", KESTRUNE_FLAG_HTTP);
kestrune_enable('idle', KESTRUNE_FLAG_MEMORY);
kestrune_disable('idle');
kestrune_disable('never enabled');
getmypid();
kestrune_disable("a\xFD");
kestrune_set_attribute('key', 'first');
kestrune_set_attribute("key\0", "second\xFF");

$profile = Profile::fetch();
var_dump(kestrune_get_flags(), $profile->data['tb'] === Profile::fetch()->data['tb']);
echo json_encode([array_keys($profile->trees), $profile->data['a']]), "\n";

kestrune_reset();
$data = Profile::fetch()->data;
unset($data['s']);
echo kestrune_get_flags(), ' ', json_encode(array_replace($data, ['d' => array_keys($data['d'])])), "\n";

$loops = [
    'metadata' => 'for ($i = 0; $i < 250_000; $i++) { is_file("/nowhere/$i"); }',
    'attributes' => 'for ($i = 0; $i < 500_000; $i++) { kestrune_set_attribute($i, ""); }',
    'call paths' => 'function a($n) { $n && a($n - 1) . b($n - 1); } function b($n) { a($n); } a(17);',
];
foreach ($loops as $what => $loop) {
    echo run_php(<<<PHP
        \$before = process_status('RssAnon');
        kestrune_enable('span');
        $loop
        \$taken = process_status('RssAnon') - \$before;
        kestrune_reset();
        check_range('KiB kept of $what', process_status('RssAnon') - \$before, -INF, memory_bound(\$taken >> 3));
        PHP, [], ['KESTRUNE_CAPTURE_FUNCTIONS' => 'other']);
}
?>
--EXPECT--
0 gives 0x7ffffe
-1 gives 0x7fffff
8388608 gives 0x0
int(12)
bool(true)
[["a\ufffd"],{"key":"second\ufffd"}]
0 {"gp":"\u0000","tb":{},"d":["stats_iters","process_iters","worker_starts","buffer_size","uptime_ms","recursion_guard_fires"]}
KiB kept of metadata: ok
KiB kept of attributes: ok
KiB kept of call paths: ok
