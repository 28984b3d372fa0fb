--TEST--
File, process, mail and sleep functions record what they did
--INI--
sendmail_path=cat >/dev/null
--FILE--
<?php
require __DIR__ . '/../test.inc';

chdir(sys_get_temp_dir());
mkdir($folder = 'kestrune-files-' . getmypid());
chdir($folder);

profile(function () {
    mkdir('d');
    touch('d/a');
    $file = fopen('d/a', 'w+');
    fwrite($file, "\xFF\xFE\x00");
    fputs($file, 'four');
    fread($file, 64);
    file_put_contents('d/a', '');
    copy('d/a', 'd/b');
    rename('d/b', 'd/c?query');
    foreach (['is_file', 'is_dir', 'file_exists', 'filemtime', 'filesize', 'readfile', 'file', 'file_get_contents', 'unlink'] as $function) {
        $function('d/a');
    }
    unlink('d/c?query');
    rmdir('d');
    @file_get_contents('http://ann:secret@127.0.0.1:1/page?token=1');
    @file_exists('ftp://ann:secret@127.0.0.1:1/');

    foreach (['exec', 'system', 'shell_exec', 'passthru'] as $function) {
        $function(': http://host -H "Accept: json" -d @body http://ann:secret@host');
    }
    proc_open(['true'], [], $pipes);
    mail('ann@example.test', 'Hello', 'Body');
    usleep(1);
    sleep(0);
    time_nanosleep(0, 5);
})->dump();

rmdir("../$folder");
?>
--EXPECT--
copy x1 {dest=d/b, source=d/a}
exec x1 {command=: http://host -H "Accept: json" -d @body http://ann:[REDACTED]@host}
file x1 {path=d/a}
file_exists x1 {path=d/a}
file_exists x1 {path=ftp://ann:[REDACTED]@127.0.0.1:1/}
file_get_contents x1 {path=d/a, type=file}
file_get_contents x1 {type=http, url=http://ann:[REDACTED]@127.0.0.1:1/page}
file_put_contents x1 {bytes=0, path=d/a}
filemtime x1 {path=d/a}
filesize x1 {path=d/a}
fopen x1 {mode=w+, path=d/a}
fputs x1 {bytes=4}
fread x1 {size=64}
fwrite x1 {bytes=3}
is_dir x1 {path=d/a}
is_file x1 {path=d/a}
mail x1 {source=mail, subject=Hello, to=ann@example.test}
mkdir x1 {path=d}
passthru x1 {command=: http://host -H "Accept: json" -d @body http://ann:[REDACTED]@host}
proc_open x1 {command=Array}
readfile x1 {path=d/a}
rename x1 {dest=d/c, source=d/b}
rmdir x1 {path=d}
shell_exec x1 {command=: http://host -H "Accept: json" -d @body http://ann:[REDACTED]@host}
sleep x1 {seconds=0}
system x1 {command=: http://host -H "Accept: json" -d @body http://ann:[REDACTED]@host}
time_nanosleep x1 {nanoseconds=5, seconds=0}
touch x1 {path=d/a}
unlink x1 {path=d/a}
unlink x1 {path=d/c}
usleep x1 {microseconds=1}
