--TEST--
The Redis and Memcached clients record commands and keys
--EXTENSIONS--
igbinary
redis
memcached
--FILE--
<?php
require __DIR__ . '/../test.inc';
require __DIR__ . '/../servers.inc';

$servers = new Servers;
($redis = new Redis)->connect($servers->redis());
($memcached = new Memcached)->addServer($servers->memcached(), 0);

function run(object $client, array $commands)
{
    foreach ($commands as $methods => $arguments) {
        foreach (explode(' ', $methods) as $method) {
            $results[] = $client->$method(...$arguments);
        }
    }
    echo json_encode($results), "\n";
}

$profile = profile(function () use ($redis, $memcached) {
    run($redis, [
        'set setnx expire' => ['n', 60], 'setex' => ['n', 60, 7], 'incr decr get exists del' => ['n'],
        'lPush rPush' => ['list', 'a'], 'lPop rPop' => ['list'], 'sAdd' => ['set', 'a'], 'sMembers' => ['set'],
        'zAdd zRange zRangeByScore' => ['rank', 0, 1],
        'hSet' => ['hash', 'f', 'v'], 'hGet hDel' => ['hash', 'f'], 'hGetAll' => ['hash'],
    ]);
    run($memcached, [
        'add set replace' => ['n', 1], 'increment decrement get delete' => ['n'],
        'setMulti getMulti' => [['a' => 'a']], 'flush' => [],
    ]);
});
$profile->dump('span', '/{/');
?>
--EXPECT--
[true,false,true,true,8,7,"7",1,1,1,2,"a","a",1,["a"],1,["1"],["1"],1,"v",1,[]]
[true,true,true,2,1,1,true,true,{"a":"a"},true]
run > Memcached::add x1 {key=n, query_type=add, source=memcached}
run > Memcached::decrement x1 {key=n, query_type=decrement, source=memcached}
run > Memcached::delete x1 {key=n, query_type=delete, source=memcached}
run > Memcached::flush x1 {query_type=flush, source=memcached}
run > Memcached::get x1 {key=n, query_type=get, source=memcached}
run > Memcached::getMulti x1 {query_type=getMulti, source=memcached}
run > Memcached::increment x1 {key=n, query_type=increment, source=memcached}
run > Memcached::replace x1 {key=n, query_type=replace, source=memcached}
run > Memcached::set x1 {key=n, query_type=set, source=memcached}
run > Memcached::setMulti x1 {query_type=setMulti, source=memcached}
run > Redis::decr x1 {key=n, query_type=decr, source=redis}
run > Redis::del x1 {key=n, query_type=del, source=redis}
run > Redis::exists x1 {key=n, query_type=exists, source=redis}
run > Redis::expire x1 {key=n, query_type=expire, source=redis}
run > Redis::get x1 {key=n, query_type=get, source=redis}
run > Redis::hDel x1 {field=f, key=hash, query_type=hDel, source=redis}
run > Redis::hGet x1 {field=f, key=hash, query_type=hGet, source=redis}
run > Redis::hGetAll x1 {key=hash, query_type=hGetAll, source=redis}
run > Redis::hSet x1 {field=f, key=hash, query_type=hSet, source=redis}
run > Redis::incr x1 {key=n, query_type=incr, source=redis}
run > Redis::lPop x1 {key=list, query_type=lPop, source=redis}
run > Redis::lPush x1 {key=list, query_type=lPush, source=redis}
run > Redis::rPop x1 {key=list, query_type=rPop, source=redis}
run > Redis::rPush x1 {key=list, query_type=rPush, source=redis}
run > Redis::sAdd x1 {key=set, query_type=sAdd, source=redis}
run > Redis::sMembers x1 {key=set, query_type=sMembers, source=redis}
run > Redis::set x1 {key=n, query_type=set, source=redis}
run > Redis::setex x1 {key=n, query_type=setex, source=redis}
run > Redis::setnx x1 {key=n, query_type=setnx, source=redis}
run > Redis::zAdd x1 {key=rank, query_type=zAdd, source=redis}
run > Redis::zRange x1 {key=rank, query_type=zRange, source=redis}
run > Redis::zRangeByScore x1 {key=rank, query_type=zRangeByScore, source=redis}
