/*
 * Parses JSON texts about opcache into plain structs. parse() hands the root element to read();
 * the overloads for structs ask a Record for their fields, and field() calls read() again for each
 * value, down to the scalars. A record may be a JSON object, matched by key, or an array, matched
 * by position, so the order of the field() calls is part of the format. A failure at any depth
 * makes the whole result nullopt.
 */
#include "structs/opcache_views.hpp"

#include <concepts>
#include <cstddef>
#include <utility>

#include <simdjson.h>

namespace kestrune {
namespace {

constexpr std::size_t MAX_DEPTH = 128;

using Json = simdjson::dom::element;

bool read(Json json, bool& value) { return json.get(value) == simdjson::SUCCESS; }

// Negative, fractional and too large numbers fail: 4294967296 is refused for a 32-bit field, not
// wrapped to 0. bool is an unsigned integral type too, but the plain overload above is preferred
// for it.
template <std::unsigned_integral T>
bool read(Json json, T& value) {
  std::uint64_t number = 0;
  if (json.get(number) != simdjson::SUCCESS || !std::in_range<T>(number)) return false;
  value = static_cast<T>(number);
  return true;
}

bool read(Json json, float& value) {
  double number = 0;
  // simdjson also converts whole numbers here, so 98 is read as 98.0.
  if (json.get(number) != simdjson::SUCCESS) return false;
  value = static_cast<float>(number);
  return true;
}

bool read(Json json, std::string& value) {
  std::string_view text;
  if (json.get(text) != simdjson::SUCCESS) return false;
  // Copies the text, which lies in the parser's memory and is gone once parse() returns.
  value = text;
  return true;
}

// Hands out the fields of one record, which must be asked for in their order.
class Record {
 public:
  // Anything but an object or an array makes the record invalid, and field() then does nothing.
  explicit Record(Json json) {
    is_object_ = json.get(object_) == simdjson::SUCCESS;
    valid_ = is_object_ || json.get(array_) == simdjson::SUCCESS;
  }

  template <class T>
  Record& field(std::string_view key, T& value);

  // An array may not have more elements than fields were asked for: five elements fail for a
  // record of four. Unknown keys of an object are ignored. Ask for this last, when the count is
  // complete.
  bool valid() const { return valid_ && (is_object_ || array_.size() <= fields_); }

 private:
  simdjson::dom::object object_;
  simdjson::dom::array array_;
  std::size_t fields_ = 0;
  bool is_object_;
  bool valid_;
};

bool read(Json json, RawMemoryUsage& usage) {
  return Record(json)
      .field("used_memory", usage.used_memory)
      .field("free_memory", usage.free_memory)
      .field("wasted_memory", usage.wasted_memory)
      .field("current_wasted_percentage", usage.current_wasted_percentage)
      .valid();
}

bool read(Json json, RawInternedStrings& strings) {
  return Record(json)
      .field("used_memory", strings.used_memory)
      .field("free_memory", strings.free_memory)
      .field("buffer_size", strings.buffer_size)
      .field("number_of_strings", strings.number_of_strings)
      .valid();
}

bool read(Json json, RawOpcacheStatistics& statistics) {
  return Record(json)
      .field("num_cached_scripts", statistics.num_cached_scripts)
      .field("num_cached_keys", statistics.num_cached_keys)
      .field("max_cached_keys", statistics.max_cached_keys)
      .field("hits", statistics.hits)
      .field("misses", statistics.misses)
      .field("oom_restarts", statistics.oom_restarts)
      .field("hash_restarts", statistics.hash_restarts)
      .field("manual_restarts", statistics.manual_restarts)
      .field("opcache_hit_rate", statistics.opcache_hit_rate)
      .valid();
}

bool read(Json json, std::optional<RawJit>& jit) {
  // Null is a valid answer and leaves the optional as it was, empty for a fresh status. An object
  // without the key has the same result, since this function is then never called.
  if (json.is_null()) return true;
  jit.emplace();
  return Record(json)
      .field("enabled", jit->enabled)
      .field("on", jit->on)
      .field("kind", jit->kind)
      .field("opt_level", jit->opt_level)
      .field("buffer_size", jit->buffer_size)
      .field("buffer_free", jit->buffer_free)
      .valid();
}

bool read(Json json, RawOpcacheStatus& status) {
  return Record(json)
      .field("opcache_enabled", status.opcache_enabled)
      .field("cache_full", status.cache_full)
      .field("restart_pending", status.restart_pending)
      .field("restart_in_progress", status.restart_in_progress)
      .field("memory_usage", status.memory_usage)
      .field("interned_strings_usage", status.interned_strings_usage)
      .field("opcache_statistics", status.opcache_statistics)
      .field("jit", status.jit)
      .valid();
}

bool read(Json json, RawOpcacheDirectives& directives) {
  return Record(json)
      .field("opcache.validate_timestamps", directives.validate_timestamps)
      .field("opcache.revalidate_freq", directives.revalidate_freq)
      .field("opcache.save_comments", directives.save_comments)
      .field("opcache.huge_code_pages", directives.huge_code_pages)
      .field("opcache.jit", directives.jit_mode)
      .field("opcache.preload", directives.preload)
      .field("opcache.memory_consumption", directives.memory_consumption)
      .field("opcache.max_accelerated_files", directives.max_accelerated_files)
      .valid();
}

bool read(Json json, RawOpcacheConfiguration& configuration) {
  return Record(json).field("directives", configuration.directives).valid();
}

// Defined below the read() overloads because lookup from a template finds those for built-in types
// only if they are declared before it.
template <class T>
Record& Record::field(std::string_view key, T& value) {
  if (!valid_) return *this;
  if (is_object_) {
    bool seen = false;
    // Runs through all members even after a match, so that a repeated key is noticed and makes the
    // record invalid. A key that never comes up leaves the value as it was and the record valid.
    for (const auto& member : object_) {
      if (member.key != key) continue;
      valid_ = valid_ && !std::exchange(seen, true) && read(member.value, value);
    }
  } else if (Json element; array_.at(fields_).get(element) == simdjson::SUCCESS) {
    valid_ = read(element, value);
  }
  // Counted even when the array has run out: with two elements for four fields, the last two keep
  // their values and the record stays valid.
  ++fields_;
  return *this;
}

template <class View>
std::optional<View> parse(std::string_view text) {
  // Owns the parsed document, so `json` must not leave this function. Given a pointer and a size,
  // parse() copies the text into a padded buffer, and callers need not add padding.
  simdjson::dom::parser parser;
  Json json;
  View view;
  // The parser counts the document itself as a level.
  if (parser.allocate(text.size(), MAX_DEPTH + 1) != simdjson::SUCCESS ||
      parser.parse(text.data(), text.size()).get(json) != simdjson::SUCCESS || !read(json, view)) {
    return std::nullopt;
  }
  return view;
}

}  // namespace

std::optional<RawOpcacheStatus> read_opcache_status(std::string_view json) {
  return parse<RawOpcacheStatus>(json);
}

std::optional<RawOpcacheConfiguration> read_opcache_configuration(std::string_view json) {
  return parse<RawOpcacheConfiguration>(json);
}

}  // namespace kestrune
