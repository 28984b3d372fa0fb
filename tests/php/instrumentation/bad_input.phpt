--TEST--
Bad input has the outcome that it has without a span, and at most leaves an entry out
--EXTENSIONS--
pdo
pdo_sqlite
curl
--INI--
memory_limit=32M
--FILE--
<?php
require __DIR__ . '/../test.inc';
require __DIR__ . '/../stand_ins.inc';

for ($wide = [1], $i = 0; $i < 40; $i++) { $wide = [$wide, $wide]; }
for ($deep = [1], $i = 0; $i < 2000; $i++) { $deep = [$deep]; }
$cycle = new stdClass;
$cycle->self = $cycle;

for ($many = [], $i = 0; $i < 100_000; $i++) { $many[] = new Item; }

class Item { public $id = 1; }
class Wide implements JsonSerializable { function jsonSerialize(): array { return $GLOBALS['wide']; } }
class Endless implements JsonSerializable { function jsonSerialize(): self { return new self; } }

$db = new PDO('sqlite::memory:');
$store = new MongoDB\Collection;
$calls = [
    ['fopen'], ['fopen', $wide, 'r'], ['copy', 1.5, '/none/b'], ['fwrite', STDOUT, $wide], ['is_file', "\xFF"],
    ['curl_exec'], ['curl_exec', $wide],
    [[$db, 'query'], $wide], [[$db, 'exec'], "SELECT '\xFF'"], [[$db, 'prepare'], "SELECT 'open"],
    [[$store, 'find'], $wide], [[$store, 'find'], (object) ['a' => $wide]], [[$store, 'find'], $deep],
    [[$store, 'find'], $cycle], [[$store, 'find'], "\xFF"], [[$store, 'find'], str_repeat("\1", 8 << 20)],
    [[$store, 'find'], $many], [[$store, 'find'], new Wide], [[$store, 'find'], new Endless],
];

set_error_handler(fn ($type, $message) => throw new ErrorException($message));
function outcomes(array $calls): array
{
    foreach ($calls as $call) {
        try {
            $outcomes[] = array_shift($call)(...$call);
        } catch (Throwable $thrown) {
            $outcomes[] = $thrown::class . $thrown->getMessage() . $thrown->getPrevious();
        }
    }
    return $outcomes;
}

$profile = profile(function () use ($calls, &$profiled) { $profiled = outcomes($calls); });
var_dump($profiled === outcomes($calls));
$profile->dump('span', '/^outcomes > (?!array_shift|.*(Error|Exception)::|.*closure)/');
?>
--EXPECT--
bool(true)
outcomes > MongoDB\Collection::find x9 {query_type=find, source=mongodb}
outcomes > PDO::exec x1 {query=, query_phase=execute, query_type=OTHER, source=pdo}
outcomes > PDO::prepare x1 {query=SELECT ?, query_phase=prepare, query_type=SELECT, source=pdo}
outcomes > PDO::query x1 {query_phase=execute, source=pdo}
outcomes > copy x1 {dest=/none/b}
outcomes > curl_exec x2
outcomes > fopen x1
outcomes > fopen x1 {mode=r}
outcomes > fwrite x1
outcomes > is_file x1 {path=}
