/*
 * Holds the table that says which flag each traced PHP function needs and what is recorded about
 * its calls, and finds its rows by name. The callbacks in a row pick what they need from the Call.
 * Those for PDO also work together through the store of prepared statements: the end of
 * PDO::prepare or PDO::query files the SQL under the new statement object, and later calls on that
 * object read it back. The statement's `executed` flag decides whether a fetch is described. The
 * index of names is built at the first lookup and points into the constant table.
 */
#include "zend/traced_functions.hpp"

#include <utility>

#include "redaction.hpp"
#include "support/containers.hpp"
#include "support/no_destructor.hpp"
#include "zend/prepared_statements.hpp"
#include "zend/traced_call.hpp"
#include "zend/utils.hpp"

namespace kestrune {
namespace {

void path(Call& call) { call.path("path", 1); }
// Measures the data that was passed in. The call has not run yet, so how much really gets written
// isn't known.
void written(Call& call) { call.length("bytes", 2); }
void two_paths(Call& call) { call.path("source", 1).path("dest", 2); }
void command(Call& call) { call.command("command", 1); }

void path_or_url(Call& call) {
  const auto name = call.string_argument(1);
  // Leaves before "type" is set, so that a type never stands without its path or URL.
  if (!name) return;
  const bool is_url = name->starts_with("http://") || name->starts_with("https://");
  call.path(is_url ? "url" : "path", 1).set("type", is_url ? "http" : "file");
}

// Guzzle takes the HTTP method first and the URL second. Unlike path_or_url, this keeps the query
// string.
void guzzle(Call& call) { call.set("source", "http").string("http_method", 1).full_url("url", 2); }

// Without a handle the value is empty, which find_entry treats like an array that lacks the key.
ZvalValue curl_info(Call& call) {
  zval* const handle = call.argument(1);
  return handle != nullptr ? call_php_function("curl_getinfo", handle) : ZvalValue();
}

// The result points into the array, so it may be used only while `array` is alive. Callers keep
// the ZvalValue in a local variable for that reason.
const zval* find_entry(ZvalValue& array, std::string_view key) {
  if (Z_TYPE_P(array.get()) != IS_ARRAY) return nullptr;
  return zend_hash_str_find(Z_ARRVAL_P(array.get()), key.data(), key.size());
}

// Read before the transfer, which may be redirected.
void curl_url(Call& call) {
  ZvalValue info = curl_info(call);
  if (const auto url = get_string(find_entry(info, "url"))) call.set("url", clean_curl_url(*url));
}

void curl_outcome(Call& call) {
  // Without a result the request may be dying, and can't be asked anything.
  if (call.result() == nullptr) return;
  // Asked once for all four entries below, since each call of curl_getinfo runs PHP code and
  // builds a new array.
  ZvalValue info = curl_info(call);
  // Each pair is the key we record and the name curl_getinfo uses. An entry that is absent is
  // skipped, as effective_method is where PHP doesn't report it.
  for (const auto& [key, entry] :
       {std::pair("http_status", "http_code"), std::pair("http_method", "effective_method"),
        std::pair("curl_time", "total_time"), std::pair("bytes_down", "size_download")}) {
    if (const zval* const value = find_entry(info, entry)) call.set(key, to_text(*value));
  }
}

// Serves PDO::query as well as PDO::exec, because both run the SQL at once.
void pdo_execute(Call& call) { call.sql("pdo", 1).set("query_phase", "execute"); }

void mysqli_connect(Call& call) {
  // The third argument is the password. It is passed over on purpose and must stay out of the
  // metadata.
  call.set("source", "mysqli").text("hostname", 1).text("username", 2);
  call.text("database", 4).text("port", 5);
}

// Has to run at the end of the call, because the statement object is its result. PDO::query passes
// true, as its rows can be fetched straight away, while a statement from PDO::prepare must be
// executed first. Being a template parameter, the choice still leaves a plain function that fits
// the callback type.
template <bool Executed>
void keep_statement(Call& call) {
  const auto sql = call.string_argument(1);
  // A call that threw has no result and one that failed may return false. Neither made a
  // statement, so nothing is stored.
  if (sql && call.result() != nullptr && Z_TYPE_P(call.result()) == IS_OBJECT) {
    // The escape rule must be applied now, while the call is on the PDO object. In a later call on
    // the statement, pdo_driver_of finds no driver.
    store_prepared_query(Z_OBJ_P(call.result()), *sql, call.backslash_escapes(), Executed);
  }
}

// The query was normalised when it was stored, so it is recorded as it is.
void describe_statement(Call& call, const PreparedQuery& statement, std::string_view phase) {
  call.operation("pdo", statement.query_type).set("query", statement.query);
  call.set("prepared", "true").set("query_phase", phase);
}

void statement_execute(Call& call) {
  if (PreparedQuery* const statement = get_prepared_query(call.self())) {
    // Set before the outcome is known. If execute returns false, finish_if_false takes it back at
    // the end of the call.
    statement->executed = true;
    describe_statement(call, *statement, "execute");
  }
}

// Describes a fetch only while a result is open. For example, execute sets the flag, fetches that
// return rows keep it, and the one that returns false is still described but clears it, so a
// further fetch records nothing.
void statement_fetch(Call& call) {
  const PreparedQuery* const statement = get_prepared_query(call.self());
  if (statement != nullptr && statement->executed) describe_statement(call, *statement, "fetch");
}

// For fetchAll this runs whatever the result was, since that one call takes all the rows that are
// left.
void finish(Call& call) {
  if (PreparedQuery* const statement = get_prepared_query(call.self())) statement->executed = false;
}

// False is how fetch reports that no rows are left, and how execute reports failure. With no
// result at all the flag stays as it was.
void finish_if_false(Call& call) {
  if (call.result() != nullptr && Z_TYPE_P(call.result()) == IS_FALSE) finish(call);
}

// Returns the Call so that callers can go on chaining after the two common entries.
Call& mongodb(Call& call, std::string_view type) { return call.operation("mongodb", type); }
void mongodb_command(Call& call) { mongodb(call, "command").text("database", 1).json("query", 2); }
void mongodb_find(Call& call) { mongodb(call, "find").json("query", 1); }
// Records the operation alone. The documents themselves are kept out of the metadata.
void mongodb_insert(Call& call) { mongodb(call, "insert"); }
void mongodb_update(Call& call) { mongodb(call, "update").json("query", 1); }
void mongodb_delete(Call& call) { mongodb(call, "delete").json("query", 1); }
// The type is the method's own name, so Collection::countDocuments is recorded as
// "countDocuments".
void mongodb_method(Call& call) { call.method_of("mongodb").json("query", 1); }

void search_method(Call& call) { call.method_of("elasticsearch").json("query", 1); }
// The type is fixed rather than taken from the method, so that delete and deleteByQuery are
// counted together. The same goes for the two updates below.
void search_delete(Call& call) { call.operation("elasticsearch", "delete").json("query", 1); }
void search_update(Call& call) { call.operation("elasticsearch", "update").json("query", 1); }

// For methods such as mGet and mSet, whose first argument is an array of keys or pairs and not a
// single key.
void redis(Call& call) { call.method_of("redis"); }
void redis_key(Call& call) { call.method_of("redis").text("key", 1); }
// For the hash commands, which name the hash first and the field in it second. Values, as in hSet,
// are not recorded.
void redis_field(Call& call) { call.method_of("redis").text("key", 1).text("field", 2); }
void memcached(Call& call) { call.method_of("memcached"); }
void memcached_key(Call& call) { call.method_of("memcached").text("key", 1); }

constexpr Flags FILES = KESTRUNE_FLAG_FILE_OPERATIONS;
constexpr Flags HTTP = KESTRUNE_FLAG_HTTP;
constexpr Flags SQL = KESTRUNE_FLAG_PDO;
constexpr Flags MONGODB = KESTRUNE_FLAG_MONGODB;
constexpr Flags SEARCH = KESTRUNE_FLAG_ELASTICSEARCH;
constexpr Flags CACHES = KESTRUNE_FLAG_CACHES;
constexpr Flags MAIL = KESTRUNE_FLAG_MAIL;
constexpr Flags PROC = KESTRUNE_FLAG_PROC;
// A gate without bits is met by any combination of flags, so these rows record even if no optional
// feature is enabled.
constexpr Flags ALWAYS = 0;

// The columns are gate, name, begin, end and complete, and a row may stop after begin. To give
// complete without end, put nullptr between them, as curl_exec does. Lambdas here can't capture,
// as they must convert to plain function pointers. Lookup heeds letter case, which is why lPush
// and lpush each have a row.
constexpr TracedFunction TRACED_FUNCTIONS[] = {
    {FILES, "fopen", [](Call& call) { call.path("path", 1).text("mode", 2); }},
    {FILES, "fread", [](Call& call) { call.text("size", 2); }},
    {FILES, "fwrite", written},
    {FILES, "fputs", written},
    {FILES, "file_get_contents", path_or_url},
    {FILES, "file_put_contents", [](Call& call) { call.path("path", 1).length("bytes", 2); }},
    {FILES, "copy", two_paths},
    {FILES, "rename", two_paths},
    {FILES, "unlink", path},
    {FILES, "is_file", path},
    {FILES, "is_dir", path},
    {FILES, "file_exists", path},
    {FILES, "filemtime", path},
    {FILES, "filesize", path},
    {FILES, "readfile", path},
    {FILES, "file", path},
    {FILES, "mkdir", path},
    {FILES, "rmdir", path},
    {FILES, "touch", path},

    {HTTP, "curl_exec", curl_url, nullptr, curl_outcome},
    {HTTP, "curl_multi_exec",
     [](Call& call) { call.set("source", "curl_multi").set("operation", "exec"); }},
    {HTTP, "curl_multi_select",
     [](Call& call) {
       // The first argument is the multi handle, so the timeout is the second.
       call.set("source", "curl_multi").set("operation", "select").text("timeout", 2);
     }},
    {HTTP, "GuzzleHttp\\Client::request", guzzle},
    {HTTP, "GuzzleHttp\\Client::requestAsync", guzzle},

    {SQL, "PDO::connect",
     [](Call& call) { call.set("source", "pdo").dsn("dsn", 1).text("username", 2); }},
    {SQL, "PDO::exec", pdo_execute},
    {SQL, "PDO::query", pdo_execute, keep_statement<true>},
    {SQL, "PDO::prepare", [](Call& call) { call.sql("pdo", 1).set("query_phase", "prepare"); },
     keep_statement<false>},
    {SQL, "PDOStatement::execute", statement_execute, finish_if_false},
    {SQL, "PDOStatement::fetch", statement_fetch, finish_if_false},
    {SQL, "PDOStatement::fetchColumn", statement_fetch, finish_if_false},
    {SQL, "PDOStatement::fetchObject", statement_fetch, finish_if_false},
    {SQL, "PDOStatement::fetchAll", statement_fetch, finish},
    {SQL, "mysqli::__construct", mysqli_connect},
    {SQL, "mysqli_connect", mysqli_connect},
    {SQL, "mysqli::query", [](Call& call) { call.sql("mysqli", 1); }},
    {SQL, "mysqli_query", [](Call& call) { call.sql("mysqli", 2); }},
    {SQL, "mysql_query", [](Call& call) { call.sql("mysql", 1); }},

    {MONGODB, "MongoDB\\Driver\\Manager::executeQuery",
     [](Call& call) { mongodb(call, "find").text("collection", 1).json("query", 2); }},
    {MONGODB, "MongoDB\\Driver\\Manager::executeBulkWrite",
     [](Call& call) { mongodb(call, "bulkWrite").text("collection", 1); }},
    {MONGODB, "MongoDB\\Driver\\Manager::executeCommand", mongodb_command},
    {MONGODB, "MongoDB\\Driver\\Manager::executeReadCommand", mongodb_command},
    {MONGODB, "MongoDB\\Driver\\Manager::executeWriteCommand", mongodb_command},
    {MONGODB, "MongoDB\\Driver\\Manager::executeReadWriteCommand", mongodb_command},
    {MONGODB, "MongoDB\\Collection::find", mongodb_find},
    {MONGODB, "MongoDB\\Collection::findOne", mongodb_find},
    {MONGODB, "MongoDB\\Collection::insertOne", mongodb_insert},
    {MONGODB, "MongoDB\\Collection::insertMany", mongodb_insert},
    {MONGODB, "MongoDB\\Collection::updateOne", mongodb_update},
    {MONGODB, "MongoDB\\Collection::updateMany", mongodb_update},
    {MONGODB, "MongoDB\\Collection::deleteOne", mongodb_delete},
    {MONGODB, "MongoDB\\Collection::deleteMany", mongodb_delete},
    {MONGODB, "MongoDB\\Collection::aggregate", mongodb_method},
    {MONGODB, "MongoDB\\Collection::countDocuments", mongodb_method},
    {MONGODB, "MongoDB\\Collection::distinct", mongodb_method},

    {SEARCH, "Elastic\\Elasticsearch\\Client::search", search_method},
    {SEARCH, "Elastic\\Elasticsearch\\Client::index", search_method},
    {SEARCH, "Elastic\\Elasticsearch\\Client::get", search_method},
    {SEARCH, "Elastic\\Elasticsearch\\Client::bulk", search_method},
    {SEARCH, "Elastic\\Elasticsearch\\Client::count", search_method},
    {SEARCH, "Elastic\\Elasticsearch\\Client::scroll", search_method},
    {SEARCH, "Elastic\\Elasticsearch\\Client::delete", search_delete},
    {SEARCH, "Elastic\\Elasticsearch\\Client::deleteByQuery", search_delete},
    {SEARCH, "Elastic\\Elasticsearch\\Client::update", search_update},
    {SEARCH, "Elastic\\Elasticsearch\\Client::updateByQuery", search_update},

    {CACHES, "Redis::get", redis_key},
    {CACHES, "Redis::set", redis_key},
    {CACHES, "Redis::setex", redis_key},
    {CACHES, "Redis::setnx", redis_key},
    {CACHES, "Redis::del", redis_key},
    {CACHES, "Redis::expire", redis_key},
    {CACHES, "Redis::exists", redis_key},
    {CACHES, "Redis::incr", redis_key},
    {CACHES, "Redis::decr", redis_key},
    {CACHES, "Redis::lPush", redis_key},
    {CACHES, "Redis::lpush", redis_key},
    {CACHES, "Redis::lPop", redis_key},
    {CACHES, "Redis::rPush", redis_key},
    {CACHES, "Redis::rPop", redis_key},
    {CACHES, "Redis::sAdd", redis_key},
    {CACHES, "Redis::sMembers", redis_key},
    {CACHES, "Redis::zAdd", redis_key},
    {CACHES, "Redis::zRange", redis_key},
    {CACHES, "Redis::zRangeByScore", redis_key},
    {CACHES, "Redis::hGetAll", redis_key},
    {CACHES, "Redis::hGet", redis_field},
    {CACHES, "Redis::hSet", redis_field},
    {CACHES, "Redis::hDel", redis_field},
    {CACHES, "Redis::mGet", redis},
    {CACHES, "Redis::mSet", redis},
    {CACHES, "Memcached::get", memcached_key},
    {CACHES, "Memcached::set", memcached_key},
    {CACHES, "Memcached::add", memcached_key},
    {CACHES, "Memcached::delete", memcached_key},
    {CACHES, "Memcached::replace", memcached_key},
    {CACHES, "Memcached::increment", memcached_key},
    {CACHES, "Memcached::decrement", memcached_key},
    {CACHES, "Memcached::getMulti", memcached},
    {CACHES, "Memcached::setMulti", memcached},
    {CACHES, "Memcached::flush", memcached},

    {MAIL, "mail", [](Call& call) { call.set("source", "mail").text("to", 1).text("subject", 2); }},

    {PROC, "exec", command},
    {PROC, "system", command},
    {PROC, "shell_exec", command},
    {PROC, "passthru", command},
    {PROC, "proc_open", command},

    {ALWAYS, "usleep", [](Call& call) { call.text("microseconds", 1); }},
    {ALWAYS, "sleep", [](Call& call) { call.text("seconds", 1); }},
    {ALWAYS, "time_nanosleep", [](Call& call) { call.text("seconds", 1).text("nanoseconds", 2); }},
    {ALWAYS, "Aws\\AwsClient::execute",
     [](Call& call) { call.set("source", "aws").name_of("operation", 1); }},
};

// The keys are views of the names in the table and the values are pointers to its rows, so nothing
// is copied. Both stay valid because the table lives as long as the program.
NoDestructor<boost::unordered_flat_map<std::string_view, const TracedFunction*, TextHash>>
    TRACED_FUNCTION_NAMES;

void build_traced_function_names() {
  TRACED_FUNCTION_NAMES->reserve(std::size(TRACED_FUNCTIONS));
  // If a name were listed twice, emplace would keep the first row and ignore the later one.
  for (const TracedFunction& row : TRACED_FUNCTIONS) TRACED_FUNCTION_NAMES->emplace(row.name, &row);
}

}  // namespace

const TracedFunction* find_traced_function(std::string_view name) {
  // An empty index means it has not been built yet. As the table has rows, this happens once, and
  // later lookups go straight to the search.
  if (TRACED_FUNCTION_NAMES->empty()) build_traced_function_names();
  const auto found = TRACED_FUNCTION_NAMES->find(name);
  return found != TRACED_FUNCTION_NAMES->end() ? found->second : nullptr;
}

}  // namespace kestrune
