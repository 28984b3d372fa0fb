--TEST--
Calls fold into a tree with counts, files and lines
--FILE--
<?php
namespace App;

require __DIR__ . '/../test.inc';

class Shop
{
    function checkout(int $items)
    {
        for ($i = 0; $i < $items; $i++) {
            price();
        }
        \array_map($this->odd(...), [1, 2]);
        $this->missing();
    }

    function odd() { \getmypid(); }
    function __call($name, $arguments) { \getmypid(); }
    function kestrune_reset() { \getmypid(); }
}

function price() { \kestrune_version(); }

$profile = \profile(function () {
    $shop = new Shop;
    $shop->checkout(300);
    $shop->checkout(1);
    $shop->kestrune_reset();
    price();
});
$profile->dump();

foreach (['App\price', 'App\Shop::checkout', 'App\Shop::kestrune_reset > getmypid'] as $path) {
    $node = $profile->node($path);
    echo $node->file === __FILE__ ? 'here' : \var_export($node->file, true), ":$node->line\n";
}
var_dump((bool) ($profile->node('App\Shop::checkout')->flags & \ReflectionMethod::IS_PUBLIC));
?>
--EXPECT--
App\Shop::checkout > App\Shop::__call > getmypid x2
App\Shop::checkout > App\Shop::__call x2
App\Shop::checkout > App\price x301
App\Shop::checkout > array_map > odd > getmypid x4
App\Shop::checkout > array_map > odd x4
App\Shop::checkout > array_map x2
App\Shop::checkout x2
App\Shop::kestrune_reset > getmypid x1
App\Shop::kestrune_reset x1
App\price x1
here:22
here:8
NULL:0
bool(true)
