--TEST--
The document-store, search and cloud clients record their operations
--FILE--
<?php
require __DIR__ . '/../test.inc';
require __DIR__ . '/../stand_ins.inc';

class Command { private $name = 'PutObject'; }
class LazyCommand { function __get($property) { return "computed $property"; } }

profile(function () {
    foreach ([new MongoDB\Collection, new Elastic\Elasticsearch\Client] as $client) {
        foreach (get_class_methods($client) as $method) {
            $client->$method($method === 'find' ? ['id' => ['$in' => range(1, 8)]] : ['a' => 1]);
        }
    }
    foreach ([new Command, new LazyCommand, new stdClass] as $command) {
        (new Aws\AwsClient)->execute($command);
    }
})->dump('span', '/::/');

enum Suit: string { case Hearts = 'H'; }
class Itself implements JsonSerializable
{
    public $shown = Suit::Hearts;
    private $hidden = 1;
    public int $unset;
    function jsonSerialize(): self { return $this; }
}
$shared = 1.5;
$query = [[new stdClass, (object) [7], new Itself], [2 => &$shared, 'k' => []], new ArrayObject([1]), new DateTime('@0'), SplFixedArray::fromArray([new Itself])];
$node = profile(fn () => (new MongoDB\Collection)->find($query))->node('MongoDB\Collection::find');
echo 'as json_encode has it: ', $node->meta['query'] === json_encode($query) ? 'yes' : $node->meta['query'], "\n";
?>
--EXPECT--
Aws\AwsClient::execute x1 {operation=PutObject, source=aws}
Aws\AwsClient::execute x1 {operation=computed name, source=aws}
Aws\AwsClient::execute x1 {source=aws}
Elastic\Elasticsearch\Client::bulk x1 {query={"a":1}, query_type=bulk, source=elasticsearch}
Elastic\Elasticsearch\Client::count x1 {query={"a":1}, query_type=count, source=elasticsearch}
Elastic\Elasticsearch\Client::delete x1 {query={"a":1}, query_type=delete, source=elasticsearch}
Elastic\Elasticsearch\Client::deleteByQuery x1 {query={"a":1}, query_type=delete, source=elasticsearch}
Elastic\Elasticsearch\Client::get x1 {query={"a":1}, query_type=get, source=elasticsearch}
Elastic\Elasticsearch\Client::index x1 {query={"a":1}, query_type=index, source=elasticsearch}
Elastic\Elasticsearch\Client::scroll x1 {query={"a":1}, query_type=scroll, source=elasticsearch}
Elastic\Elasticsearch\Client::search x1 {query={"a":1}, query_type=search, source=elasticsearch}
Elastic\Elasticsearch\Client::update x1 {query={"a":1}, query_type=update, source=elasticsearch}
Elastic\Elasticsearch\Client::updateByQuery x1 {query={"a":1}, query_type=update, source=elasticsearch}
MongoDB\Collection::aggregate x1 {query={"a":1}, query_type=aggregate, source=mongodb}
MongoDB\Collection::countDocuments x1 {query={"a":1}, query_type=countDocuments, source=mongodb}
MongoDB\Collection::deleteMany x1 {query={"a":1}, query_type=delete, source=mongodb}
MongoDB\Collection::deleteOne x1 {query={"a":1}, query_type=delete, source=mongodb}
MongoDB\Collection::distinct x1 {query={"a":1}, query_type=distinct, source=mongodb}
MongoDB\Collection::find x1 {query={"id":{"$in":[1,2,3, "…+5 more"]}}, query_type=find, source=mongodb}
MongoDB\Collection::findOne x1 {query={"a":1}, query_type=find, source=mongodb}
MongoDB\Collection::insertMany x1 {query_type=insert, source=mongodb}
MongoDB\Collection::insertOne x1 {query_type=insert, source=mongodb}
MongoDB\Collection::updateMany x1 {query={"a":1}, query_type=update, source=mongodb}
MongoDB\Collection::updateOne x1 {query={"a":1}, query_type=update, source=mongodb}
as json_encode has it: yes
