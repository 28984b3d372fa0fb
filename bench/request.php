<?php
// Serves /NAME by running that workload: profiled, if the server was started with BENCH_FLAGS.

$bench_flags = getenv('BENCH_FLAGS');
$bench_workload = __DIR__ . '/workloads/' . basename($_SERVER['REQUEST_URI']) . '.php';
if ($bench_flags === false) {
    require $bench_workload;
} else {
    kestrune_enable('request', (int) $bench_flags);
    require $bench_workload;
    kestrune_disable('request');
    kestrune_get_data() ?: throw new RuntimeException('No payload');
    kestrune_reset();
}
echo 'done';
