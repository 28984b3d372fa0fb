--TEST--
Every call has its own name, although the engine reuses the addresses of closures
--FILE--
<?php
require __DIR__ . '/../test.inc';

function x() { kestrune_version(); }
function y() { kestrune_version(); }
class A { static function make() { return function () { kestrune_version(); }; } function __invoke() { x(); } }
class B { static function make() { return function () { kestrune_version(); }; } function exec() { x(); } }

$profile = profile(function () {
    foreach (['x', 'y', 'y', [new A, '__invoke'], 'x'] as $callable) {
        $callable(...)();
    }
    A::make()();
    B::make()();
    (new B)->exec(...)('not a command');
});
$profile->dump('span', '/^(?!.* > )/');
echo json_encode($profile->data['e']['mm']), "\n";

// The name of an anonymous class holds the path of its file.
$file = sys_get_temp_dir() . '/a~b::' . getmypid();
file_put_contents($file, '<?php return new class { function run() { kestrune_version(); } };');
$object = require $file;
unlink($file);
var_dump(array_column(profile(fn () => $object->run())->trees['span'], 'name') === [$object::class . '::run']);

kestrune_reset();
kestrune_enable('span', KESTRUNE_FLAG_WALL_TIME);
$outside_heap = fn () => process_status('VmRSS') - memory_get_usage(true) / 1024;
$before = $outside_heap();
for ($i = 0; $i < 1_000_000; $i++) {
    $kept[$i % 200_000] = $closure = x(...);
    $closure();
}
check_range('KiB for a million closures', $outside_heap() - $before, -INF, memory_bound(2048));
?>
--INI--
memory_limit=-1
--EXPECTF--
A::make x1
A::{closure%S} x1
B::make x1
B::{closure%S} x1
__invoke x1
exec x1
x x2
y x2
{"__invoke":1}
bool(true)
KiB for a million closures: ok
