--TEST--
A span enabled after the request's final reset is ignored
--INI--
session.gc_probability=0
session.use_cookies=0
session.cache_limiter=
--FILE--
<?php
class Handler extends SessionHandler
{
    function open($path, $name): bool { return true; }
    function close(): bool { return true; }
    function read($id): string { return ''; }

    function write($id, $data): bool
    {
        kestrune_enable('late');
        echo 'flags: ', kestrune_get_flags(), "\n";
        return true;
    }
}

session_set_save_handler(new Handler, false);
session_start();
$_SESSION['changed'] = true;
kestrune_enable('span');
?>
--EXPECT--
flags: 0
