--TEST--
The library exports get_module and its entry points, and nothing else
--FILE--
<?php
passthru('nm -D --defined-only -j ' . escapeshellarg(getenv('KESTRUNE_BUILD') . '/kestrune.so') . ' | LC_ALL=C sort');
?>
--EXPECT--
get_module
kestrune_disable_span
kestrune_enable_span
kestrune_fiber_switch
kestrune_get_data_internal
kestrune_get_flags_internal
kestrune_monitor_start
kestrune_monitor_stop
kestrune_reset
kestrune_runtime_events_install
kestrune_runtime_events_uninstall
kestrune_set_attribute_internal
kestrune_symbol_begin
kestrune_symbol_end
kestrune_sync_current_fiber
kestrune_version_internal
kestrune_wire_version_internal
