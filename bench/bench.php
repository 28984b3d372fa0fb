<?php
// Measures the extension against its references, and prints a table of ratios. The contenders take
// turns, and each figure is the median of the rounds' own ratios, so that a slow moment of the
// machine touches both sides alike.

require __DIR__ . '/../tests/php/servers.inc';

[, $build, $wordpress, $brief] = $argv + [3 => false];
[$batches, $rounds] = $brief ? [1, 2] : [5, 21];

function php(string ...$extensions): array
{
    $common = ['mbstring', 'ctype', 'iconv', 'tokenizer', 'mysqlnd', 'mysqli'];
    return [
        PHP_BINARY, '-n', '-dzend_extension=opcache', '-dopcache.file_update_protection=0',
        ...array_map(fn ($name) => "-dextension=$name", [...$common, ...$extensions]),
    ];
}

function start(array $command, array $environment = []): Closure
{
    $process = proc_open($command, [1 => ['pipe', 'w']], $pipes, null, $environment + getenv());
    return function () use ($process, $pipes, $command) {
        $output = stream_get_contents($pipes[1]);
        return proc_close($process) === 0 ? $output : throw new RuntimeException(implode(' ', $command) . ": $output");
    };
}

function fetch(string $url): void
{
    $answer = file_get_contents($url);
    $answer === 'done' ?: throw new RuntimeException("$url: $answer");
}

/** Runs each job once in a round, in changing order. Returns the milliseconds by round and name. */
function race(array $jobs, int $rounds): array
{
    $names = array_keys($jobs);
    for ($round = -2; $round < $rounds; $round++) {
        shuffle($names);
        foreach ($names as $name) {
            $start = hrtime(true);
            $jobs[$name]();
            $times[$round][$name] = (hrtime(true) - $start) / 1e6;
        }
    }
    return array_slice($times, 2);
}

function median(array $rounds, Closure $figure): float
{
    $values = array_map($figure, $rounds);
    sort($values);
    return $values[intdiv(count($values), 2)];
}

function row(string $what, float $figure, string $unit, ?float $target = null, string $beside = ''): void
{
    $verdict = $target === null ? '' : $target . ($figure <= $target ? ', met' : ', MISSED');
    printf("| %-38s | %6.2f %-22s | %-12s | %-22s |\n", $what, $figure, $unit, $verdict, $beside);
}

$servers = new Servers();
$servers->mariadb();
putenv("BENCH_FOLDER=$servers->folder");
putenv("BENCH_WORDPRESS=$wordpress");
putenv('no_proxy=127.0.0.1');
start([...php(), __DIR__ . '/wordpress/install.php'])();

[$kestrune, $floor] = ["$build/kestrune.so", "$build/bench/floor.so"];
$contenders = [
    'bare' => [php()],
    'gate floor' => [php($floor)],
    'clock floor' => [php($floor), ['FLOOR' => 'clock']],
    'no span' => [php($kestrune)],
    'wall time' => [php($kestrune), ['BENCH_FLAGS' => '2']],
    'flags 0' => [php($kestrune), ['BENCH_FLAGS' => '0']],
];

// A process can be lucky or unlucky with its memory for life, so each batch has new ones.
$race_requests = function (string $workload, array $contenders, int $rounds) use ($batches) {
    for ($times = []; $batches-- > 0;) {
        $servers = new Servers();
        $sites = array_map(fn ($contender) => $servers->web(__DIR__ . '/request.php', ...$contender), $contenders);
        $times = [...$times, ...race(array_map(fn ($site) => fn () => fetch("http://$site/$workload"), $sites), $rounds)];
    }
    return $times;
};

printf("| %-38s | %-29s | %-12s | %-22s |\n|---|---|---|---|\n", 'What', 'Measured', 'Target', 'Against bare PHP');
foreach (['recursion', 'parser', 'twig', 'wordpress'] as $workload) {
    $times = $race_requests($workload, $contenders, $rounds);
    $ratio = fn (string $name, string $to) => median($times, fn ($round) => $round[$name] / $round[$to]);
    $targets = [
        'no span' => ['gate floor', 1.05],
        'wall time' => ['clock floor', $workload === 'recursion' ? 1.35 : 1.25],
        'flags 0' => ['clock floor', 1.5],
    ];
    foreach ($targets as $name => [$reference, $target]) {
        $beside = sprintf('%.2f x (floor %.2f x)', $ratio($name, 'bare'), $ratio($reference, 'bare'));
        row("$workload, $name", $ratio($name, $reference), "x $reference", $target, $beside);
    }
}

$times = $race_requests('empty', array_intersect_key($contenders, ['no span' => 1, 'flags 0' => 1]), 10 * $rounds);
row('empty request, flags 0', median($times, fn ($round) => $round['flags 0'] - $round['no span']), 'ms more', 0.5);

foreach (["php -r ''" => [PHP_BINARY], "php -n -r ''" => [PHP_BINARY, '-n']] as $what => $command) {
    $times = race([
        'without' => fn () => start([...$command, '-r', ''])(),
        'with' => fn () => start([...$command, "-dextension=$kestrune", '-r', ''])(),
    ], 15 * $rounds);
    row($what, median($times, fn ($round) => $round['with'] / $round['without']), 'x without', 1.15);
}

// Each sleeper ends when its input is closed.
$seconds = $brief ? 1 : 20;
while (count(glob('/proc/[0-9]*')) < 500) {
    $sleepers[] = [proc_open(['cat'], [['pipe', 'r']], $pipes), $pipes];
}
$cpu = fn (string $extension, string $code) => start([...php($extension), '-r', "
    require '" . __DIR__ . "/../tests/php/test.inc';
    usleep(200_000);
    \$before = cpu_time();
    $code;
    echo cpu_time() - \$before;"]);
[$monitor, $reading] = [$cpu($kestrune, "sleep($seconds)"), $cpu($floor, "floor_read_proc($seconds)")];
[$monitor, $reading] = [$monitor(), $reading()];
row('idle monitor, 500 processes', $monitor / $reading, 'x reading the files', 1.3, sprintf('%.1f%% of a core', $monitor / $seconds / 1e4));
unset($sleepers, $pipes);

$grow = fn (string $shape, int $size) => explode(' ', start(
    [...php($kestrune), __DIR__ . '/growth.php', $shape, "$size"],
    ['KESTRUNE_CALLTREE_THRESHOLD_US' => '0'],
)());
foreach (['deep' => 'depth', 'wide' => 'call paths'] as $shape => $what) {
    $runs = array_map(fn () => [$grow($shape, 10_000), $grow($shape, 100_000)], range(1, $brief ? 1 : 7));
    row("get_data, ten times the $what", median($runs, fn ($run) => $run[1][0] / $run[0][0]), 'x the time', 15);
}
row('memory of a call path', median($runs, fn ($run) => $run[1][1]), 'bytes', 400);
