<?php
// PHP-Parser parses and prints some of its own sources.

require 'PhpParser/autoload.php';

$parser = (new PhpParser\ParserFactory())->create(PhpParser\ParserFactory::PREFER_PHP7);
$printer = new PhpParser\PrettyPrinter\Standard();
foreach (['ParserAbstract', 'PrettyPrinterAbstract', 'Lexer', 'PrettyPrinter/Standard'] as $class) {
    $printer->prettyPrintFile($parser->parse(file_get_contents("PhpParser/$class.php", true)));
}
