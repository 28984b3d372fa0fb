--TEST--
The functions that the environment names have their first arguments recorded
--ENV--
KESTRUNE_CAPTURE_FUNCTIONS=plain, Job::extra,,variadic,steps,usleep
--FILE--
<?php
require __DIR__ . '/../test.inc';

function plain($a = 0, $b = 0, $c = 0, $d = 0, &$e = 0) { return func_num_args(); }
function variadic($first, ...$rest) { return func_num_args(); }
function steps($text) { $text = 'changed'; yield; yield; }
function other($a) { return func_num_args(); }
class Job { static function extra($first) { $local = $first + 1; return $local + func_num_args(); } }

function calls()
{
    plain();
    plain(null, true, -1.5, NAN, $reference);
    plain([1], new Job, STDIN, "\xFF");
    plain('my AUTHOR', 'db://ann:pw@host', str_repeat('a', 100), 'a' . str_repeat('é', 50));
    Job::extra(1, 2, 3, 4, 5, 6, 7);
    variadic('a', 'b', 'c');
    foreach (steps('odbc:pwd=1') as $step);
    other(1);
    usleep(1);
}

profile(fn () => calls(), KESTRUNE_FLAG_WALL_TIME)->dump('span', '/> (?!str_repeat)/');
echo "-- after a reset\n";
profile(fn () => plain(1))->dump();
?>
--EXPECTF--
calls > Job::extra x1 {arg1=1, arg2=2, arg3=3, arg4=4, arg5=5}
calls > other x1
calls > plain x1
calls > plain x1 {arg1=[REDACTED], arg2=db://ann:[REDACTED]@host, arg3=%ra{100}%r, arg4=a%r(é){49}%r...}
calls > plain x1 {arg1=[array], arg2=[object], arg3=[resource], arg4=}
calls > plain x1 {arg1=null, arg2=true, arg3=-1.500000, arg4=NaN, arg5=[reference]}
calls > steps x1 {arg1=odbc:pwd=[REDACTED]}
calls > steps x2
calls > usleep x1 {arg1=1, microseconds=1}
calls > variadic x1 {arg1=a, arg2=b, arg3=c}
-- after a reset
plain x1 {arg1=1}
