--TEST--
The histogram follows what the script does
--INI--
memory_limit=-1
--FILE--
<?php
require __DIR__ . '/../test.inc';

// The histogram keeps only some of the samples, so each activity lasts until it has shown.
function during(string $column, Closure $activity, Closure $shows): array
{
    kestrune_reset();
    kestrune_enable('span', KESTRUNE_FLAG_WALL_TIME);
    $rows = wait_for($column, function () use ($column, $activity, $shows) {
        for ($end = hrtime(true) + 200e6; hrtime(true) < $end;) {
            $activity();
        }
        $rows = Profile::fetch()->data['h'];
        return array_filter($rows[$column] ?? [], $shows) ? $rows : null;
    });
    echo "$column shows\n";
    return $rows;
}

$rows = during('pc', fn () => burn(10_000), fn ($share) => $share > 9_000 && $share < 11_000);
check_range('host CPU', max($rows['sc']), 1, 10_000);
check_range('host memory', end($rows['sm']), end($rows['pm']) / 2, (int) substr(file_get_contents('/proc/meminfo'), 9) / 1024);

$resident = process_status('VmRSS') / 1024;
$ballast = str_repeat('x', 100 << 20);
during('pm', fn () => usleep(1000), fn ($mib) => $mib > $resident + 95);

// Not the temporary folder, which may be in memory.
$path = tempnam(getenv('KESTRUNE_BUILD'), 'disk');
$file = fopen($path, 'w');
unlink($path);
during('dw', fn () => rewind($file) . fwrite($file, str_repeat('x', 65536)) . fsync($file), fn ($bytes) => $bytes >= 65536);

$server = stream_socket_server('tcp://127.0.0.1:0');
$client = stream_socket_client('tcp://' . stream_socket_get_name($server, false));
$peer = stream_socket_accept($server);
$send = fn () => fwrite($client, str_repeat('x', 8192)) . stream_get_contents($peer, 8192);
during('nr', $send, fn ($bytes) => $bytes > 100_000);
during('nt', $send, fn ($bytes) => $bytes > 100_000);

kestrune_disable('span');
$times = Profile::fetch()->data['h']['t'];
usleep(100_000);
echo 'a closed window stays: ', json_encode($times === Profile::fetch()->data['h']['t']), "\n";
check_range('first row', $times[0], -500, -1);
check_range('rows from the worker', count(array_filter($times, fn ($time) => $time > 0)), 2);

$reopened = hrtime(true);
kestrune_enable('span');
check_range('a new window', max(Profile::fetch()->data['h']['t']), 0, (hrtime(true) - $reopened) / 1e6 + 1);
?>
--EXPECT--
pc shows
host CPU: ok
host memory: ok
pm shows
dw shows
nr shows
nt shows
a closed window stays: true
first row: ok
rows from the worker: ok
a new window: ok
