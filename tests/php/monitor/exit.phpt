--TEST--
Short scripts exit cleanly, although our threads have only just started
--FILE--
<?php
for ($i = $failures = 0; $i < 100; $i++) {
    exec(escapeshellarg(getenv('TEST_PHP_EXECUTABLE')) . ' -r "" 2>&1', $output, $status);
    $failures += $status !== 0;
}
var_dump($failures, $output);
?>
--EXPECT--
int(0)
array(0) {
}
