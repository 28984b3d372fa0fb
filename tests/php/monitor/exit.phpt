--TEST--
Short scripts exit cleanly, although our threads have only just started
--FILE--
<?php
for ($i = $failures = 0; $i < 100; $i++) {
    exec(escapeshellarg(getenv('TEST_PHP_EXECUTABLE')) . ' -r "" 2>&1', $output, $status);
    $failures += $status !== 0;
}
var_dump($failures, $output);

// Ours must stay loaded for a thread that is still listing a slow disk.
exec('LD_DEBUG=files ' . escapeshellarg(getenv('TEST_PHP_EXECUTABLE')) . ' -r "" 2>&1', $output);
preg_match_all('/(msgpack|kestrune)\.so .*destroying link map/', implode("\n", $output), $unloaded);
echo 'unloaded: ', implode(' ', $unloaded[1]), "\n";
?>
--EXPECT--
int(0)
array(0) {
}
unloaded: msgpack
