--TEST--
Errors, exceptions, compiled files and magic methods are counted, and the first hundred kept
--FILE--
<?php
require __DIR__ . '/../test.inc';

class Magic { function __get($name) { return $name; } function __TOSTRING() { return ''; } }
class Odd extends Exception { function __construct() { $this->message = 5; $this->line = -1; } }

const MESSAGE = 'x://host said: bob@host, try x://ann:secret@host';
$file = tempnam(sys_get_temp_dir(), 'kestrune');
file_put_contents($file, '<?php ' . str_repeat('$a = [1];', 100));
$events = function () use ($file) {
    @trigger_error(MESSAGE, E_USER_DEPRECATED);
    @trigger_error("\xFF", E_USER_NOTICE);
    try { throw new Odd; } catch (Exception) {}
    try { throw new Exception(MESSAGE); } catch (Exception) {}
    for ($i = 0; $i < 101; $i++) {
        @$undefined->property;
        try { intdiv(1, 0); } catch (Error) {}
        require $file;
    }
    (new Magic)->a . (new Magic)->b . new Magic;
    (new Fiber(fn () => Fiber::suspend()))->start();
};

$e = profile($events)->data['e'];
ksort($e['es']);
ksort($e['mm']);
echo json_encode([$e['es'], $e['xc'], $e['cc'], $e['mm']]), "\n";
echo json_encode([count($e['esa']), count($e['xs']), $e['cf'] === array_fill(0, 100, $file), $e['ct'] > 0]), "\n";
foreach ([$e['esa'][0], $e['esa'][1], ...array_slice($e['xs'], 0, 3)] as $sample) {
    echo json_encode(array_replace($sample, ['file' => $sample['file'] === __FILE__])), "\n";
}

foreach (['ERRORS', 'EXCEPTIONS', 'FILE_COMPILATION', 'MAGIC_METHODS', 'WALL_TIME'] as $flag) {
    $recorded = profile($events, constant("KESTRUNE_FLAG_$flag"))->data['e'] ?? ['nothing' => 0];
    echo "$flag: ", implode(' ', array_keys($recorded)), "\n";
}

profile(fn () => 1);
$events();
var_dump(isset(Profile::fetch()->data['e']));
unlink($file);
?>
--EXPECT--
[{"deprecated":1,"notice":1,"warning":202},103,101,{"__construct":3,"__get":2}]
[100,100,true,true]
{"severity":"deprecated","file":true,"line":11,"message":"x:\/\/host said: bob@host, try x:\/\/ann:[REDACTED]@host"}
{"severity":"notice","file":true,"line":12,"message":""}
{"class":"Odd","message":"","file":true,"line":0}
{"class":"Exception","message":"x:\/\/host said: bob@host, try x:\/\/ann:[REDACTED]@host","file":true,"line":14}
{"class":"DivisionByZeroError","message":"Division by zero","file":true,"line":17}
ERRORS: es esa
EXCEPTIONS: xc xs
FILE_COMPILATION: cc ct cf
MAGIC_METHODS: mm
WALL_TIME: nothing
bool(false)
