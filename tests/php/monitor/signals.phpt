--TEST--
Our threads take none of the script's signals
--EXTENSIONS--
posix
--FILE--
<?php
kestrune_enable('span');
usleep(50_000);
pcntl_sigprocmask(SIG_BLOCK, [SIGUSR1], $blocked_before);
posix_kill(getmypid(), SIGUSR1);
usleep(50_000);
var_dump($blocked_before, pcntl_sigwaitinfo([SIGUSR1]) === SIGUSR1);
?>
--EXPECT--
array(0) {
}
bool(true)
