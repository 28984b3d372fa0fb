--TEST--
The opcode cache's status and configuration are reported, or left out without a trace
--FILE--
<?php
require __DIR__ . '/../test.inc';

$on = ['zend_extension=opcache', 'opcache.enable_cli=1', 'opcache.file_update_protection=0'];
echo run_php(<<<'PHP'
    $path = stream_get_meta_data($file = tmpfile())['uri'];
    fwrite($file, '<?php return 1;');
    kestrune_enable('span');
    require $path;
    require $path;
    require $path;
    [$payload, $status] = [kestrune_get_data(), opcache_get_status(false)];
    $profile = new Profile($payload);
    $profile->dump();
    $op = $profile->data['op'];
    echo json_encode(array_intersect_key($op, array_flip(['e', 'cf', 'hd', 'md', 'je', 'jon', 'cfg']))), "\n";
    $sources = [
        'opcache_statistics' => ['cs' => 'num_cached_scripts', 'hr' => 'opcache_hit_rate', 'nck' => 'num_cached_keys', 'mck' => 'max_cached_keys'],
        'memory_usage' => ['mu' => 'used_memory', 'mf' => 'free_memory'],
        'interned_strings_usage' => ['isu' => 'used_memory', 'isc' => 'number_of_strings', 'isbs' => 'buffer_size', 'isfb' => 'free_memory'],
        'jit' => ['jk' => 'kind', 'jol' => 'opt_level', 'jbs' => 'buffer_size', 'jbf' => 'buffer_free'],
    ];
    foreach ($sources as $part => $keys) {
        foreach ($keys as $key => $source) {
            echo abs($op[$key] - $status[$part][$source]) < 0.001 ? '' : "$key differs\n";
        }
    }
    PHP, [...$on, 'opcache.jit=tracing', 'opcache.jit_buffer_size=8M', 'opcache.memory_consumption=64']);

$code = <<<'PHP'
    set_error_handler(fn ($type, $message) => print $message);
    json_decode('{');
    $data = profile(fn () => 1)->data;
    echo json_encode([isset($data['op']), isset($data['op']['cfg']), isset($data['e']), error_get_last(), json_last_error()]), "\n";
    PHP;
$obstacles = ['opcache.enable_cli=0', 'opcache.restrict_api=/nowhere', 'disable_functions=opcache_get_status', 'disable_functions=opcache_get_configuration'];
echo 'not loaded: ', run_php($code);
foreach ($obstacles as $setting) {
    echo "$setting: ", run_php($code, [...$on, $setting]);
}
?>
--EXPECTF--
{"e":true,"hd":2,"md":1,"je":true,"jon":true,"cfg":{"vt":true,"vf":2,"sc":true,"jm":"tracing","mc":67108864,"maf":10000}}
not loaded: [false,false,false,null,4]
opcache.enable_cli=0: [false,false,false,null,4]
opcache.restrict_api=/nowhere: [false,false,false,null,4]
disable_functions=opcache_get_status: [false,false,false,null,4]
disable_functions=opcache_get_configuration: [true,false,false,null,4]
