--TEST--
A process that can't create threads loses the host's figures and nothing else
--EXTENSIONS--
posix
--FILE--
<?php
require __DIR__ . '/../test.inc';

[$parent, $child] = stream_socket_pair(STREAM_PF_UNIX, STREAM_SOCK_STREAM, 0);
if (pcntl_fork() === 0) {
    // The limit doesn't bind root.
    posix_setuid(65534);
    posix_setrlimit(POSIX_RLIMIT_NPROC, 0, 0);
    kestrune_enable('span');
    getmypid();
    kestrune_disable('span');
    fwrite($child, kestrune_get_data());
    exit;
}
fclose($child);
$profile = new Profile(stream_get_contents($parent));
pcntl_wait($status);
$profile->dump();
echo implode(' ', array_keys($profile->data)), "\nworker starts: {$profile->data['d']['worker_starts']}\nstatus: $status\n";
?>
--EXPECT--
getmypid x1
gp tb d
worker starts: 1
status: 0
