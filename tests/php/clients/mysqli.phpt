--TEST--
mysqli records connections, without their password, and queries
--EXTENSIONS--
mysqlnd
mysqli
--FILE--
<?php
require __DIR__ . '/../test.inc';
require __DIR__ . '/../servers.inc';

$servers = new Servers;
$socket = $servers->mariadb();

profile(function () use ($socket) {
    $db = new mysqli('localhost', 'ann', 'secret', socket: $socket);
    $db->query('CREATE DATABASE shop');
    $db = mysqli_connect('localhost', 'bob', 'secret', 'shop', 3306, $socket);
    echo mysqli_query($db, "SELECT CONCAT('a', 1)")->fetch_column(), "\n";
})->dump('span', '/{/');
?>
--EXPECT--
a1
mysqli::__construct x1 {database=null, hostname=localhost, port=null, source=mysqli, username=ann}
mysqli::query x1 {query=CREATE DATABASE shop, query_type=CREATE, source=mysqli}
mysqli_connect x1 {database=shop, hostname=localhost, port=3306, source=mysqli, username=bob}
mysqli_query x1 {query=SELECT CONCAT(?, ?), query_type=SELECT, source=mysqli}
