<?php
// Prepended to a script, this profiles it and prints the call tree when it ends.

require_once __DIR__ . '/../tests/php/profile.inc';

register_shutdown_function(function () {
    kestrune_disable('script');
    $profile = Profile::fetch();
    printf("\n%9s %9s %7s %10s  %s\n", 'wall ms', 'CPU ms', 'calls', 'allocated', 'function');
    foreach ($profile->trees['script'] ?? [] as $node) {
        $call = str_repeat('  ', $node->depth) . $node->name . $node->describeMeta();
        // A node without calls is this very function, or only leads to others.
        if ($node->count > 0 || $node->children > 0) {
            printf("%9.2f %9.2f %7d %10d  %s\n", $node->wall / 1000, $node->cpu / 1000, $node->count, $node->allocated, $call);
        }
    }
    printf("%d faster call paths are left out.\n", $profile->data['tn'] ?? 0);
});

kestrune_enable('script');
