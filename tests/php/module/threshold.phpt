--TEST--
Calls below the threshold are left out and counted
--FILE--
<?php
require __DIR__ . '/../test.inc';

$code = <<<'PHP'
    function running() {
        usleep(300_000);
        getmypid();
        return kestrune_get_data();
    }
    kestrune_enable('span');
    $profile = new Profile(running());
    $profile->dump();
    echo 'pruned: ', $profile->data['tn'] ?? 'none', "\n";
    PHP;
foreach (['250000', '0'] as $threshold) {
    echo run_php($code, [], ['KESTRUNE_CALLTREE_THRESHOLD_US' => $threshold]);
}
?>
--EXPECT--
running -
running > usleep x1 {microseconds=300000}
pruned: 2
running > getmypid x1
running > usleep x1 {microseconds=300000}
running x0
pruned: none
