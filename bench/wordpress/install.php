<?php
// Fills an empty database with the default site.

(new mysqli('localhost', 'root', socket: getenv('BENCH_FOLDER') . '/mariadb.sock'))->query('CREATE DATABASE wordpress');

define('WP_INSTALLING', true);
$_SERVER['HTTP_HOST'] = 'example.test';

// Takes the place of the one that sends mail.
function wp_new_blog_notification() {}

require getenv('BENCH_WORDPRESS') . '/wp-load.php';
require ABSPATH . 'wp-admin/includes/upgrade.php';
add_filter('pre_http_request', fn () => new WP_Error('offline'));
wp_install('Benchmark', 'admin', 'admin@example.test', false);
