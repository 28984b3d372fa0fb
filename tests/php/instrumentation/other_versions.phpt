--TEST--
Names that only other versions of the real clients declare are traced, in their exact letter case
--FILE--
<?php
require __DIR__ . '/../test.inc';

class PDO
{
    static function connect() { return func_num_args(); }
    function exec() { return func_num_args(); }
}
class Redis
{
    function lpush() { return func_num_args(); }
    function mGet() { return func_num_args(); }
    function mSet() { return func_num_args(); }
    function GET() { return func_num_args(); }
}

profile(function () {
    PDO::connect('mysql:host=db;password=secret', 'ann', 'secret');
    (new PDO)->exec("SELECT 'a\\'b'");
    foreach (get_class_methods(Redis::class) as $method) {
        (new Redis)->$method('key');
    }
})->dump('span', '/::/');
?>
--EXPECT--
PDO::connect x1 {dsn=mysql:host=db;password=[REDACTED], source=pdo, username=ann}
PDO::exec x1 {query=SELECT ?, query_phase=execute, query_type=SELECT, source=pdo}
Redis::GET x1
Redis::lpush x1 {key=key, query_type=lpush, source=redis}
Redis::mGet x1 {query_type=mGet, source=redis}
Redis::mSet x1 {query_type=mSet, source=redis}
