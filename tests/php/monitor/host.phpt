--TEST--
The process list and the host description agree with the system's own tools
--FILE--
<?php
require __DIR__ . '/../test.inc';

$started = hrtime(true);
kestrune_enable('span', KESTRUNE_FLAG_PROCESS_LIST);
kestrune_disable('span');
[$data, $own] = wait_for('the monitor', function () {
    burn(600_000);
    $data = Profile::fetch()->data;
    $own = array_column($data['p'] ?? [], null, 'pid')[getmypid()] ?? null;
    return isset($data['s'], $own) && $own['cpu_usage'] > 5_000 ? [$data, $own] : null;
});
echo implode(' ', array_keys($data)), "\n", implode(' ', array_keys($own)), "\n", implode(' ', array_keys($data['s'])), "\n";

preg_match_all('/^(MemTotal|SwapTotal):\s+(\d+)/m', file_get_contents('/proc/meminfo'), $matches);
[$memory, $swap] = $matches[2];
check_range('CPU', $own['cpu_usage'], 5_000, 12_000);
check_range('resident', $own['memory_rss_bytes'] / 1024 / process_status('VmRSS'), 0.5, 1.5);
check_range('share', $own['memory_percent'] - $own['memory_rss_bytes'] / 1024 / $memory * 10_000, -1, 0);
check_range('run time', $own['run_time_s'], 0, (hrtime(true) - $started) / 1e9 + 10);
$order = $sorted = array_map(fn ($process) => [$process['cpu_usage'], $process['memory_rss_bytes']], $data['p']);
rsort($sorted);

$host = $data['s'];
$expected = [
    [$order, $sorted],
    [$own['name'], trim(file_get_contents('/proc/self/comm'))],
    [$own['user'], exec('id -un')],
    [[$host['total_memory'], $host['total_swap']], [$memory >> 10, $swap >> 10]],
    [[$host['kernel_version'], $host['host_name'], $host['cpu_arch']], array_map('php_uname', ['r', 'n', 'm'])],
    ["$host[system_name], $host[os_version]", exec('. /etc/os-release; echo "$NAME, $PRETTY_NAME"')],
    [array_sum(array_column($host['cpus'], 'count')), (int) exec('getconf _NPROCESSORS_ONLN')],
    [$host['disks']['/']['total_space'], (int) disk_total_space('/')],
    [preg_grep('~^/(proc|sys|dev)\b~', array_keys($host['disks'])), []],
    [$data['d']['worker_starts'], 1],
];
foreach ($expected as [$ours, $theirs]) {
    if ($ours !== $theirs) {
        var_dump($ours, $theirs);
    }
}
check_range('samples', $data['d']['stats_iters'], 2, $data['d']['uptime_ms'] / 30 + 1);
check_range('cycles', $data['d']['process_iters'], 1, $data['d']['uptime_ms'] / 500 + 1);
check_range('ring', $data['d']['buffer_size'], 1, 22);
var_dump(isset(profile(fn () => 1, KESTRUNE_FLAG_WALL_TIME)->data['p']));
?>
--EXPECT--
gp tb s h p d
pid name user cpu_usage memory_rss_bytes memory_percent run_time_s
total_memory total_swap system_name kernel_version os_version host_name cpu_arch disks cpus
CPU: ok
resident: ok
share: ok
run time: ok
samples: ok
cycles: ok
ring: ok
bool(false)
