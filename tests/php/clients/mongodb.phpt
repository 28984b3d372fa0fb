--TEST--
The MongoDB driver records an operation even when no server answers
--EXTENSIONS--
mongodb
--FILE--
<?php
use MongoDB\Driver\{BulkWrite, Command, Manager, Query};

require __DIR__ . '/../test.inc';

$manager = new Manager('mongodb://127.0.0.1:1/?serverSelectionTimeoutMS=1');
$command = ['shop', new Command(['ping' => 1])];
$calls = [
    'executeQuery' => ['shop.items', new Query([])],
    'executeBulkWrite' => ['shop.items', new BulkWrite],
    ...array_fill_keys(['executeCommand', 'executeReadCommand', 'executeWriteCommand', 'executeReadWriteCommand'], $command),
];
$profile = profile(function () use ($manager, $calls) {
    foreach ($calls as $method => $arguments) {
        try {
            $manager->$method(...$arguments);
        } catch (MongoDB\Driver\Exception\ConnectionTimeoutException) {
        }
    }
});
$profile->dump();
var_dump($profile->data['e']['xc']);
?>
--EXPECT--
MongoDB\Driver\Manager::executeBulkWrite x1 {collection=shop.items, query_type=bulkWrite, source=mongodb}
MongoDB\Driver\Manager::executeCommand x1 {database=shop, query={}, query_type=command, source=mongodb}
MongoDB\Driver\Manager::executeQuery x1 {collection=shop.items, query={}, query_type=find, source=mongodb}
MongoDB\Driver\Manager::executeReadCommand x1 {database=shop, query={}, query_type=command, source=mongodb}
MongoDB\Driver\Manager::executeReadWriteCommand x1 {database=shop, query={}, query_type=command, source=mongodb}
MongoDB\Driver\Manager::executeWriteCommand x1 {database=shop, query={}, query_type=command, source=mongodb}
int(6)
