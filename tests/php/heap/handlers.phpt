--TEST--
The heap has our handlers only while a span needs them, and the script never suffers from them
--EXTENSIONS--
ffi
--INI--
memory_limit=32M
--FILE--
<?php
require __DIR__ . '/../test.inc';

$engine = FFI::cdef('bool is_zend_mm(void);');
function handlers(string $when) { echo "$when: ", $GLOBALS['engine']->is_zend_mm() ? 'off' : 'on', "\n"; }
function drain() { kestrune_disable('memory'); handlers('draining'); }

kestrune_enable('other', KESTRUNE_FLAG_CPU_TIME);
handlers('without the flag');
kestrune_enable('memory');
handlers('enabled');
drain();
handlers('drained');
kestrune_enable('memory');
kestrune_reset();
handlers('reset');

function litter() { for ($i = 0; $i < 20_000; $i++) { $list[] = str_repeat('x', 990 + $i % 2); } }
kestrune_enable('memory');
litter();
echo 'near the limit: ', strlen(str_repeat('x', 20 << 20)), "\n";
litter();
check_range('gc_mem_caches', gc_mem_caches(), 10 << 20);
FFI::free(FFI::addr($number = $engine->new('long', false)));
handlers('after FFI::free');
?>
--EXPECT--
without the flag: off
enabled: on
draining: on
drained: off
reset: off
near the limit: 20971520
gc_mem_caches: ok
after FFI::free: on
