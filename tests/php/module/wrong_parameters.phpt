--TEST--
Wrong parameters are fatal errors
--FILE--
<?php
require __DIR__ . '/../test.inc';

foreach (['kestrune_enable([]);', 'kestrune_disable();', 'kestrune_set_attribute("key");'] as $code) {
    echo strstr(run_php($code), 'Fatal error');
}
?>
--EXPECTF--
Fatal error: kestrune_enable(): kestrune_enable: Invalid parameters, expected a string <span_name> and an optional long <flags> in %s
(status 255)
Fatal error: kestrune_disable(): kestrune_disable: Invalid parameters, expected a string <span_name> in %s
(status 255)
Fatal error: kestrune_set_attribute(): kestrune_set_attribute: Invalid parameters, expected a string <key> and a string <value> in %s
(status 255)
