<?php
// A small application to profile: it stocks a shop, and reports on it.

final class Shop
{
    private PDO $db;

    public function __construct()
    {
        $this->db = new PDO('sqlite::memory:');
        $this->db->exec('CREATE TABLE items (name TEXT, shelf INTEGER, cents INTEGER)');
    }

    public function stock(int $count): void
    {
        $insert = $this->db->prepare('INSERT INTO items VALUES (?, ?, ?)');
        for ($i = 0; $i < $count; $i++) {
            $insert->execute(["item $i", $i % 3, 100 + $i * 37 % 900]);
        }
    }

    public function shelf(int $shelf): array
    {
        return $this->db->query("SELECT cents FROM items WHERE shelf = $shelf")->fetchAll(PDO::FETCH_COLUMN);
    }
}

function ask_tax_office(): float
{
    usleep(2000);
    return 1.2;
}

function report(Shop $shop): void
{
    foreach ([0, 1, 2] as $shelf) {
        printf("Shelf %d is worth %.2f\n", $shelf, array_sum($shop->shelf($shelf)) * ask_tax_office() / 100);
    }
}

$shop = new Shop();
$shop->stock(5000);
report($shop);
