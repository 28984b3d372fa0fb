--TEST--
Long-lived php-fpm workers survive hostile requests and a reload, and don't grow
--EXTENSIONS--
posix
--FILE--
<?php
require __DIR__ . '/../test.inc';
require __DIR__ . '/../servers.inc';

const WORKERS = 3;
const HOSTILE = ['exception', 'exit', 'memory', 'callback', 'fiber', 'open'];

$servers = new Servers;
$folder = $servers->folder;
// The workers may not be able to read this checkout.
mkdir("$folder/fpm");
copy(__DIR__ . '/request.inc', "$folder/fpm/request.php");
copy(__DIR__ . '/../stand_ins.inc', "$folder/stand_ins.inc");
file_put_contents("$folder/fpm.conf", sprintf(<<<INI
    error_log = $folder/fpm.log
    process_control_timeout = 30
    [www]
    user = nobody
    group = nogroup
    listen = $folder/fpm.sock
    pm = static
    pm.max_children = %d
    clear_env = no
    INI, WORKERS));
$settings = ini_options([
    'extension=pdo', 'extension=pdo_sqlite', 'zend_extension=opcache', 'opcache.file_update_protection=0',
    'display_errors=0', 'memory_limit=8M',
]);
$master = $servers->start(
    [getenv('TEST_PHP_EXECUTABLE'), ...$settings, '--nodaemonize', '--fpm-config', "$folder/fpm.conf"],
    "unix://$folder/fpm.sock",
    [
        'KESTRUNE_SAPI' => '/usr/sbin/php-fpm' . PHP_MAJOR_VERSION . '.' . PHP_MINOR_VERSION,
        // Left to itself, mimalloc returns a few megabytes to the system at moments of its choosing.
        'MIMALLOC_DECOMMIT_DELAY' => '0',
    ],
);

function fastcgi(string $query): string
{
    global $folder;
    $record = fn (int $type, string $body) => pack('CCnnxx', 1, $type, 1, strlen($body)) . $body;
    $pairs = '';
    foreach (['SCRIPT_FILENAME' => "$folder/fpm/request.php", 'REQUEST_METHOD' => 'GET', 'QUERY_STRING' => $query] as $key => $value) {
        $pairs .= pack('CN', strlen($key), strlen($value) | 1 << 31) . $key . $value;
    }
    $socket = stream_socket_client("unix://$folder/fpm.sock");
    fwrite($socket, $record(1, pack('nx6', 1)) . $record(4, $pairs) . $record(4, '') . $record(5, ''));
    for ($response = ''; $header = stream_get_contents($socket, 8);) {
        ['type' => $type, 'length' => $length, 'padding' => $padding] = unpack('x/Ctype/x2/nlength/Cpadding', $header);
        $body = stream_get_contents($socket, $length + $padding);
        $response .= $type === 6 ? substr($body, 0, $length) : '';
    }
    return explode("\r\n\r\n", $response, 2)[1];
}

/** Makes a request, checks that it was profiled in full and alone, and returns the worker's id. */
function request(string $deed): int
{
    static $id = 0;
    $id++;
    [$worker, $payload] = explode(' ', fastcgi("id=$id&deed=$deed"), 2);
    $profile = new Profile($payload);
    preg_match_all('/(?:request_|span )(\d+)/', serialize($profile->data), $mentioned);
    $facts = [
        array_unique($mentioned[1]) === ["$id"],
        $profile->node('work', "span $id")->count === 1,
        $profile->node('nested', "span $id")->count === 1,
        $profile->node('work > PDOStatement::fetchAll', "span $id")->meta['query'] === "SELECT ? AS request_$id",
        $profile->node('work > str_repeat', "span $id")->allocated >= 100_000,
        isset($profile->data['op']['cfg']),
    ];
    if (in_array(false, $facts)) {
        throw new Exception("Request $id ($deed): " . json_encode($facts));
    }
    return $worker;
}

/** The workers take turns, so each hostile deed is followed by a plain request for every one. */
function traffic(array $deeds, int $rounds): array
{
    for ($workers = []; $rounds-- > 0;) {
        foreach ($deeds as $deed) {
            foreach ([$deed, ...array_fill(0, WORKERS + 1, 'nothing')] as $each) {
                $workers[request($each)] = true;
            }
        }
        request('nothing'); // So that the next round's deeds fall to other workers.
    }
    // PHP keeps the heap that a request exhausted until a few small ones have followed.
    for ($i = 0; $i < 20 * WORKERS; $i++) {
        request('nothing');
    }
    ksort($workers);
    return array_keys($workers);
}

function footprint(int $worker): array
{
    // The request is cleaned up after it is answered.
    wait_for('an idle worker', fn () => !preg_grep('/kestrune/', array_map(fn ($name) => (string) @file_get_contents($name), glob("/proc/$worker/task/*/comm"))));
    usleep(100_000);
    return [process_status('RssAnon', $worker), process_status('Threads', $worker), count(@scandir("/proc/$worker/fd"))];
}

$workers = traffic(['timeout', ...HOSTILE], 3);
traffic(HOSTILE, 20);
$before = array_map('footprint', $workers);
echo 'the same workers: ', json_encode(count($workers) === WORKERS && traffic(HOSTILE, getenv('KESTRUNE_SANITIZED') ? 10 : 100) === $workers), "\n";
$growth = fn (int $figure) => max(array_map(fn ($worker, $then) => footprint($worker)[$figure] - $then[$figure], $workers, $before));
check_range('growth in KiB', $growth(0), -INF, memory_bound(512));
check_range('in threads', $growth(1), -INF, 0);
check_range('in descriptors', $growth(2), -INF, 0);
echo 'unprivileged: ', json_encode(process_status('Uid', $workers[0]) !== 0), "\n";

posix_kill($master, SIGUSR2);
wait_for('the reload', fn () => substr_count(file_get_contents("$folder/fpm.log"), 'ready to handle') === 2);
echo 'old workers after the reload: ', count(array_intersect($workers, traffic(HOSTILE, 1))), "\n";
echo implode(preg_grep('/WARNING|ERROR|ALERT/', file("$folder/fpm.log")));
?>
--EXPECT--
the same workers: true
growth in KiB: ok
in threads: ok
in descriptors: ok
unprivileged: true
old workers after the reload: 0
