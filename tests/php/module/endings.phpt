--TEST--
However the script ends, a shutdown function can fetch the profile and go on profiling
--FILE--
<?php
require __DIR__ . '/../test.inc';

$script = <<<'PHP'
    require '%s/../stand_ins.inc';
    class Ending implements JsonSerializable { function jsonSerialize(): mixed { die_now(); } }
    function die_now() { %s }
    function outer() { %s; echo "went on\n"; }
    function late() { getmypid(); }
    register_shutdown_function(function () {
        late();
        $payload = kestrune_get_data();
        kestrune_reset();
        ini_set('memory_limit', -1);
        set_time_limit(0);
        $profile = new Profile($payload);
        $late = array_filter($profile->trees['span'], fn ($node) => $node->name === 'late' && $node->depth === 1);
        echo 'outer x', $profile->node('outer')->count, ', late x', count($late), ' ';
    });
    kestrune_enable('span');
    outer();
    PHP;

$endings = [
    'exit' => 'exit(3);',
    'fatal error' => 'trigger_error("", E_USER_ERROR);',
    'timeout' => 'set_time_limit(1); while (true);',
    'memory limit' => 'while (true) { $GLOBALS["list"] = [$GLOBALS["list"] ?? 0]; }',
];
$places = [
    'in a call' => 'die_now()',
    'on a fiber' => '(new Fiber("die_now"))->start()',
    'in a callback' => '(new MongoDB\Collection)->find(new Ending)',
];
foreach ($endings as $ending => $code) {
    foreach ($places as $place => $call) {
        $output = run_php(sprintf($script, __DIR__, $code, $call), ['display_errors=0', 'memory_limit=16M']);
        // The stock PHP doesn't tell AddressSanitizer about a fiber's stack, which makes it grumble.
        echo "$ending $place: ", preg_replace('/==\d+==WARNING: ASan is ignoring requested __asan_handle_no_return(.*\n){3}/', '', $output);
    }
}
?>
--EXPECT--
exit in a call: outer x1, late x1 (status 3)
exit on a fiber: outer x1, late x1 (status 3)
exit in a callback: outer x1, late x1 (status 3)
fatal error in a call: outer x1, late x1 (status 255)
fatal error on a fiber: outer x1, late x1 (status 255)
fatal error in a callback: outer x1, late x1 (status 255)
timeout in a call: outer x1, late x1 (status 255)
timeout on a fiber: outer x1, late x1 (status 255)
timeout in a callback: outer x1, late x1 (status 255)
memory limit in a call: outer x1, late x1 (status 255)
memory limit on a fiber: outer x1, late x1 (status 255)
memory limit in a callback: outer x1, late x1 (status 255)
