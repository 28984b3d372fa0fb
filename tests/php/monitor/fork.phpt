--TEST--
A child forked during a span goes on profiling, with its own CPU time and monitor
--FILE--
<?php
require __DIR__ . '/../test.inc';

function in_child(Closure $code): int
{
    if (($child = pcntl_fork()) === 0) {
        $code();
        exit;
    }
    pcntl_waitpid($child, $status);
    return $status;
}

function across_fork(): int
{
    burn(100_000);
    $child = pcntl_fork();
    $child === 0 ? burn(50_000) : pcntl_waitpid($child, $status);
    return $child;
}

kestrune_enable('span');
if (across_fork() === 0) {
    burn(50_000);
    kestrune_disable('span');
    $profile = Profile::fetch();
    check_range('a call in the child', $profile->node('burn')->cpu, 45_000, 140_000);
    check_range('a call across the fork', $profile->node('across_fork')->cpu, 100_000, 300_000);
    kestrune_reset();
    kestrune_enable('span');
    $data = wait_for('the monitor', fn () => isset(($data = Profile::fetch()->data)['s'], $data['h']) ? $data : null);
    echo "worker starts: {$data['d']['worker_starts']}\n";
    exit;
}

// Each new window starts a worker, so the forks meet it starting, copying and waiting.
for ($i = $failures = 0; $i < 200; $i++) {
    kestrune_reset();
    kestrune_enable('span');
    usleep($i % 20 * 10);
    $failures += in_child(function () {
        pcntl_alarm(60);
        kestrune_disable('span');
        kestrune_enable('span');
        kestrune_get_data() ?: exit(1);
        kestrune_reset();
    }) !== 0;
}
echo "failed children: $failures\n";
?>
--EXPECT--
a call in the child: ok
a call across the fork: ok
worker starts: 2
failed children: 0
