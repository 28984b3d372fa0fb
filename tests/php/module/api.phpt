--TEST--
The module shows its functions, constants and information table
--FILE--
<?php
$module = new ReflectionExtension('kestrune');
foreach ($module->getFunctions() as $function) {
    $parameters = implode(', ', array_column($function->getParameters(), 'name'));
    echo "$function->name($parameters) requires {$function->getNumberOfRequiredParameters()}\n";
}
foreach (array_keys($module->getConstants()) as $bit => $name) {
    echo substr($name, strlen('KESTRUNE_FLAG_')), constant($name) === 1 << $bit ? ' ' : '=' . constant($name);
}
$module->info();
var_dump($module->getVersion(), kestrune_version('ignored'), kestrune_wire_version());
?>
--EXPECT--
kestrune_enable(spanName, flags) requires 2
kestrune_disable(spanName) requires 1
kestrune_get_data() requires 0
kestrune_version() requires 0
kestrune_wire_version() requires 0
kestrune_get_flags() requires 0
kestrune_reset() requires 0
kestrune_set_attribute(key, value) requires 2
PRECISE_CLOCK WALL_TIME CPU_TIME MEMORY ARGUMENTS EXCEPTIONS FILE_COMPILATION FILE_DEFINITIONS SESSIONS SERIALIZATION REGEX PDO MONGODB ELASTICSEARCH CACHES HTTP MAIL FILE_OPERATIONS PROC PROCESS_LIST ERRORS MAGIC_METHODS OPCACHE ALL=0
kestrune

Status => enabled
Version => 1.0.114
Support => https://kestrune.example/support
string(7) "1.0.114"
string(7) "1.0.114"
int(1)
