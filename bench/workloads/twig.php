<?php
// Twig renders a table from a compiled template.

require 'Twig/autoload.php';

$twig = new Twig\Environment(new Twig\Loader\ArrayLoader(['table' => <<<'TWIG'
    <table>
    {% for row in rows %}
      <tr class="{{ cycle(['odd', 'even'], loop.index0) }}">
        <td>{{ row.id }}</td><td>{{ row.name|title }}</td><td>{{ row.price|number_format(2) }}</td>
        <td>{% if row.tags is not empty %}{{ row.tags|join(', ') }}{% endif %}</td>
      </tr>
    {% endfor %}
    </table>
    TWIG]), ['cache' => getenv('BENCH_FOLDER') . '/twig']);

$row = fn ($id) => ['id' => $id, 'name' => "item <$id>", 'price' => $id * 1.37, 'tags' => ['new', 'sale']];
$twig->render('table', ['rows' => array_map($row, range(1, 5000))]);
