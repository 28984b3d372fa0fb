--TEST--
curl records the transfer that the call made, and Guzzle its request
--EXTENSIONS--
curl
--ENV--
no_proxy=127.0.0.1
--FILE--
<?php
require __DIR__ . '/../test.inc';
require __DIR__ . '/../servers.inc';
require 'GuzzleHttp/autoload.php';

$servers = new Servers;
$site = $servers->web(__DIR__ . '/site.inc');
$curl = curl_init();
curl_setopt_array($curl, [CURLOPT_RETURNTRANSFER => true, CURLOPT_FOLLOWLOCATION => true]);

$profile = profile(function () use ($curl, $site) {
    foreach (["http://ann:secret@$site/page?token=1", "bob:secret@$site/404?next=https://example.com/", "http://$site/moved"] as $url) {
        curl_setopt($curl, CURLOPT_URL, $url);
        curl_exec($curl);
    }
});
foreach ($profile->paths() as $path => $node) {
    if ($path === 'curl_exec') {
        $lines[] = "{$node->meta['url']} x$node->count" . $node->describeMeta() . "\n";
    }
}
sort($lines);
echo preg_replace('/, url=.*}/', '}', implode($lines));

echo "-- calls with equal outcomes share a node, and its memory\n";
echo run_php(<<<'PHP'
    $profile = profile(function () use (&$kept) {
        $curl = curl_init('file://' . __FILE__);
        curl_setopt($curl, CURLOPT_RETURNTRANSFER, true);
        [, $kept] = [curl_exec($curl), curl_exec($curl), curl_exec($curl)];
    });
    $profile->dump('span', '/curl_exec/');
    $node = $profile->node('curl_exec');
    echo 'freed two of three: ', json_encode($node->net > 0 && $node->peak >= 3 * $node->net), "\n";
    PHP, ['extension=curl', 'disable_functions=curl_getinfo']);

echo "-- multi and Guzzle\n";
profile(function () {
    curl_multi_exec($multi = curl_multi_init(), $running);
    curl_multi_select($multi, 0.001);
})->dump('span', '/{/');
$guzzle = new GuzzleHttp\Client;
profile(fn () => $guzzle->request('POST', "http://ann:secret@$site/page?a=1"))->dump('span', '/::request\S* x/');
?>
--EXPECTF--
bob:[REDACTED]@127.0.0.1:%d/404 x1 {bytes_down=0, curl_time=%f, http_method=GET, http_status=404}
http://127.0.0.1:%d/moved x1 {bytes_down=1234, curl_time=%f, http_method=GET, http_status=200}
http://ann:[REDACTED]@127.0.0.1:%d/page x1 {bytes_down=1234, curl_time=%f, http_method=GET, http_status=200}
-- calls with equal outcomes share a node, and its memory
curl_exec x3
freed two of three: true
-- multi and Guzzle
curl_multi_exec x1 {operation=exec, source=curl_multi}
curl_multi_select x1 {operation=select, source=curl_multi, timeout=0.001}
GuzzleHttp\Client::request > GuzzleHttp\Client::requestAsync x1 {http_method=POST, source=http, url=http://ann:[REDACTED]@127.0.0.1:%d/page?a=1}
GuzzleHttp\Client::request x1 {http_method=POST, source=http, url=http://ann:[REDACTED]@127.0.0.1:%d/page?a=1}
