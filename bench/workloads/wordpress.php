<?php
// The front page of WordPress.

$_SERVER['REQUEST_URI'] = '/';
$_SERVER['HTTP_HOST'] = 'example.test';
ob_start();
require getenv('BENCH_WORDPRESS') . '/index.php';
str_contains(ob_get_clean(), 'Hello world!') ?: throw new RuntimeException('Not the front page');
