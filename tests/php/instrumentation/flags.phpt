--TEST--
A call is described when its span runs the callbacks and any enabled span has its flag
--FILE--
<?php
require __DIR__ . '/../test.inc';
require __DIR__ . '/../stand_ins.inc';

class Memcached { function get() { return func_num_args(); } }
function curl_multi_exec() { return func_num_args(); }
function mysql_query() { return func_num_args(); }

function described(int ...$flags): string
{
    kestrune_reset();
    foreach ($flags as $span => $each) {
        kestrune_enable("span $span", $each);
    }
    is_file('/');
    curl_multi_exec();
    mysql_query();
    (new MongoDB\Collection)->find();
    (new Elastic\Elasticsearch\Client)->get();
    (new Memcached)->get();
    mail('', '', '');
    exec('true');
    usleep(1);
    $payload = kestrune_get_data();
    kestrune_reset();
    $names = array_column(array_filter((new Profile($payload))->trees['span 0'], fn ($node) => $node->meta), 'name');
    sort($names);
    return implode(' ', $names);
}

foreach (['FILE_OPERATIONS', 'HTTP', 'PDO', 'MONGODB', 'ELASTICSEARCH', 'CACHES', 'MAIL', 'PROC'] as $name) {
    $flag = constant("KESTRUNE_FLAG_$name");
    echo "$name: [", described($flag), '] [', described(KESTRUNE_FLAG_ARGUMENTS, $flag), "]\n";
}
?>
--INI--
sendmail_path=cat >/dev/null
--EXPECT--
FILE_OPERATIONS: [is_file usleep] [is_file usleep]
HTTP: [curl_multi_exec usleep] [curl_multi_exec usleep]
PDO: [mysql_query usleep] [mysql_query usleep]
MONGODB: [] [MongoDB\Collection::find usleep]
ELASTICSEARCH: [] [Elastic\Elasticsearch\Client::get usleep]
CACHES: [] [Memcached::get usleep]
MAIL: [] [mail usleep]
PROC: [] [exec usleep]
