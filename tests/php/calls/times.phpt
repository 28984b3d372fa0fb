--TEST--
Wall and CPU times agree with the system's clocks
--FILE--
<?php
require __DIR__ . '/../test.inc';

function tiny(int $i) { return $i + 1; }
function many_calls() { for ($i = 0; $i < 500_000; $i = tiny($i)); }
function no_calls() { for ($i = 0, $x = 1; $i < 30_000_000; $i++) { $x ^= $i; } return $x; }
function nap(int $ms) { usleep($ms * 1000); }

function clocks(): array
{
    usleep(1); // The kernel brings its figure up to date when the thread leaves the core.
    return [hrtime(true) / 1000, (int) file_get_contents('/proc/thread-self/schedstat') / 1000];
}

// The call lasts longer than what is measured inside it, and shorter than what is measured around it.
function between(Closure $code): array
{
    $before = clocks();
    $result = $code();
    $after = clocks();
    return [$after[0] - $before[0], $after[1] - $before[1], $result];
}
function measured(string $work): array { return between($work(...)); }

foreach (['coarse' => 0, 'precise' => KESTRUNE_FLAG_PRECISE_CLOCK] as $clock => $flag) {
    foreach (['many_calls', 'no_calls'] as $work) {
        kestrune_reset();
        [$outer_wall, $outer_cpu, [$inner_wall, $inner_cpu]] = between(function () use ($flag, $work) {
            kestrune_enable('span', $flag | KESTRUNE_FLAG_CPU_TIME);
            return measured($work);
        });
        kestrune_disable('span');
        $node = Profile::fetch()->node('measured');
        check_range("$clock $work wall", $node->wall, $inner_wall - 2, $outer_wall + 2);
        check_range("$clock $work CPU", $node->cpu, $inner_cpu * 0.95, $outer_cpu * 1.05);
    }
}

$nap = profile(fn () => [nap(20), nap(100)])->node('nap');
check_range('shortest', $nap->wallMin, 20_000, $nap->wallMax);
check_range('longest', $nap->wallMax, 100_000);
check_range('total', $nap->wall - $nap->wallMin - $nap->wallMax, 0, 1);
check_range('CPU of a sleep', $nap->cpu, 0, 30_000);
check_range('CPU without its flag', profile(fn () => no_calls(), KESTRUNE_FLAG_WALL_TIME)->node('no_calls')->cpu, 0, 0);
?>
--EXPECT--
coarse many_calls wall: ok
coarse many_calls CPU: ok
coarse no_calls wall: ok
coarse no_calls CPU: ok
precise many_calls wall: ok
precise many_calls CPU: ok
precise no_calls wall: ok
precise no_calls CPU: ok
shortest: ok
longest: ok
total: ok
CPU of a sleep: ok
CPU without its flag: ok
