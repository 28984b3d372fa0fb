--TEST--
A PDO statement keeps its query through execute and fetch, and never takes another's
--EXTENSIONS--
pdo
pdo_sqlite
--FILE--
<?php
require __DIR__ . '/../test.inc';

function stale($statement) { $statement->fetch(); }

$db = new PDO('sqlite::memory:', options: [PDO::ATTR_ERRMODE => PDO::ERRMODE_SILENT]);
profile(function () use ($db) {
    $db->exec('CREATE TABLE t (id UNIQUE)');
    $db->exec('INSERT INTO t VALUES (1),(2),(3),(4),(5),(6)');

    $select = $db->prepare('SELECT id FROM t WHERE id IN (1, 2, 7, 8, 9, ?)');
    stale($select);
    $select->execute([0]);
    $select->fetch();
    $select->fetchObject();
    $select->fetchColumn();
    stale($select);

    $all = $db->query("select 'all'");
    $all->fetchAll();
    stale($all);

    $failing = $db->prepare('INSERT INTO t VALUES (1)');
    $failing->execute();
    stale($failing);
})->dump();

echo "-- in SQLite a backslash escapes nothing\n";
profile(function () use ($db) {
    $sql = "SELECT {$db->quote('C:\\')}, 'hunter2'";
    $db->exec($sql);
    $db->query($sql)->fetch();
    $db->prepare($sql)->execute();
})->dump('span', '/{/');

echo "-- without a connection\n";
profile(function () {
    try { (new class extends PDO { function __construct() {} })->exec("SELECT 'a\\'b'"); } catch (Error) {}
})->dump('span', '/^PDO::/');

echo "-- at the address of a freed statement\n";
kestrune_reset();
kestrune_enable('span');
$statement = $db->query('SELECT 1');
$id = spl_object_id($statement);
kestrune_disable('span');
unset($statement);
$statement = $db->prepare('SELECT 2');
var_dump($id === spl_object_id($statement));
kestrune_enable('span');
$statement->execute();
kestrune_disable('span');
Profile::fetch()->dump('span', '/^PDOStatement/');
?>
--EXPECT--
PDO::exec x1 {query=CREATE TABLE t (id UNIQUE), query_phase=execute, query_type=CREATE, source=pdo}
PDO::exec x1 {query=INSERT INTO t VALUES (?),(?),(?) /* +3 more rows */, query_phase=execute, query_type=INSERT, source=pdo}
PDO::prepare x1 {query=INSERT INTO t VALUES (?), query_phase=prepare, query_type=INSERT, source=pdo}
PDO::prepare x1 {query=SELECT id FROM t WHERE id IN (?, ?, ? /* +3 more */), query_phase=prepare, query_type=SELECT, source=pdo}
PDO::query x1 {query=select ?, query_phase=execute, query_type=SELECT, source=pdo}
PDOStatement::execute x1 {prepared=true, query=INSERT INTO t VALUES (?), query_phase=execute, query_type=INSERT, source=pdo}
PDOStatement::execute x1 {prepared=true, query=SELECT id FROM t WHERE id IN (?, ?, ? /* +3 more */), query_phase=execute, query_type=SELECT, source=pdo}
PDOStatement::fetch x1 {prepared=true, query=SELECT id FROM t WHERE id IN (?, ?, ? /* +3 more */), query_phase=fetch, query_type=SELECT, source=pdo}
PDOStatement::fetchAll x1 {prepared=true, query=select ?, query_phase=fetch, query_type=SELECT, source=pdo}
PDOStatement::fetchColumn x1 {prepared=true, query=SELECT id FROM t WHERE id IN (?, ?, ? /* +3 more */), query_phase=fetch, query_type=SELECT, source=pdo}
PDOStatement::fetchObject x1 {prepared=true, query=SELECT id FROM t WHERE id IN (?, ?, ? /* +3 more */), query_phase=fetch, query_type=SELECT, source=pdo}
stale > PDOStatement::fetch x4
stale x4
-- in SQLite a backslash escapes nothing
PDO::exec x1 {query=SELECT ?, ?, query_phase=execute, query_type=SELECT, source=pdo}
PDO::prepare x1 {query=SELECT ?, ?, query_phase=prepare, query_type=SELECT, source=pdo}
PDO::query x1 {query=SELECT ?, ?, query_phase=execute, query_type=SELECT, source=pdo}
PDOStatement::execute x1 {prepared=true, query=SELECT ?, ?, query_phase=execute, query_type=SELECT, source=pdo}
PDOStatement::fetch x1 {prepared=true, query=SELECT ?, ?, query_phase=fetch, query_type=SELECT, source=pdo}
-- without a connection
PDO::exec x1 {query=SELECT ?, query_phase=execute, query_type=SELECT, source=pdo}
-- at the address of a freed statement
bool(true)
PDOStatement::execute x1
