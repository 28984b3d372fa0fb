--TEST--
Script code that runs inside a callback disturbs neither the script nor the profiler
--EXTENSIONS--
posix
--FILE--
<?php
require __DIR__ . '/../test.inc';
require __DIR__ . '/../stand_ins.inc';

class Hostile implements JsonSerializable
{
    function __construct(private Closure $deed) {}
    function jsonSerialize(): mixed { return ($this->deed)(); }
    function __get($property) { return ($this->deed)(); }
}

class Stubborn extends Exception { function __destruct() { throw new Exception; } }

$deeds = [
    'resets' => fn () => kestrune_reset() . kestrune_disable('span') . kestrune_enable('other') . kestrune_get_data() . 'refused',
    'warns' => fn () => $undefined . trigger_error('', E_USER_NOTICE),
    'throws' => fn () => throw new Stubborn,
    'suspends' => fn () => Fiber::suspend(),
];

set_error_handler(fn ($type, $message) => print "the handler saw: $message\n");
json_decode('{');
foreach ($deeds as $name => $deed) {
    $hostile = new Hostile($deed);
    $fiber = new Fiber(function () use ($hostile, &$profile) {
        $profile = profile(fn () => [(new MongoDB\Collection)->find($hostile), (new Aws\AwsClient)->execute($hostile)]);
    });
    $fiber->start();
    echo "-- $name\n";
    $profile->dump();
    if (count($profile->trees) !== 1 || isset($profile->data['e']) || $profile->data['d']['recursion_guard_fires'] < 2) {
        var_dump($profile->data);
    }
}
var_dump(json_last_error_msg(), error_get_last());

echo "-- a signal handler is the script's own code\n";
pcntl_async_signals(true);
pcntl_signal(SIGUSR1, fn () => throw new Exception("its exception arrives\n"));
try {
    profile(fn () => (new MongoDB\Collection)->find(new Hostile(fn () => posix_kill(getmypid(), SIGUSR1))));
    for ($i = 0; $i < 3; $i++) { usleep(1); } // Time for it to be delivered.
} catch (Exception $exception) {
    echo $exception->getMessage();
}
?>
--EXPECT--
-- resets
Aws\AwsClient::execute x1 {operation=refused, source=aws}
MongoDB\Collection::find x1 {query="refused", query_type=find, source=mongodb}
-- warns
Aws\AwsClient::execute x1 {operation=1, source=aws}
MongoDB\Collection::find x1 {query="1", query_type=find, source=mongodb}
-- throws
Aws\AwsClient::execute x1 {source=aws}
MongoDB\Collection::find x1 {query_type=find, source=mongodb}
-- suspends
Aws\AwsClient::execute x1 {source=aws}
MongoDB\Collection::find x1 {query_type=find, source=mongodb}
string(12) "Syntax error"
NULL
-- a signal handler is the script's own code
its exception arrives
