/*
 * Asks PHP's own opcache functions for their report, carries it through JSON into typed
 * structures, and works out how far the hit and miss counts have moved since a baseline. Status
 * and configuration share one template for this. The baseline is kept between calls, so it has to
 * be taken before the stats are fetched for the differences to show anything.
 */
#include "zend/opcache.hpp"

#include <string_view>

#include "support/saturating.hpp"
#include "zend/boundary.hpp"
#include "zend/utils.hpp"

namespace kestrune {
namespace {

constinit std::optional<RawOpcacheStatistics> OPCACHE_BASELINE;

bool is_opcache_loaded() {
  constexpr std::string_view NAME = "Zend OPcache";
  ZvalValue name;
  call_engine([&] { ZVAL_STRINGL(name.get(), NAME.data(), NAME.size()); });
  return Z_TYPE_P(call_php_function("extension_loaded", name.get()).get()) == IS_TRUE;
}

template <class View>
std::optional<View> fetch(std::string_view function, zval* argument,
                          std::optional<View> (*read_view)(std::string_view)) {
  if (!is_opcache_loaded()) return std::nullopt;
  ZvalValue array = call_php_function(function, argument);
  if (Z_TYPE_P(array.get()) != IS_ARRAY) return std::nullopt;
  ZvalValue encoded = call_json_encode(*array.get());
  const auto json = get_string(encoded.get());
  return json ? read_view(*json) : std::nullopt;
}

std::optional<RawOpcacheStatus> fetch_opcache_status() {
  zval with_scripts;
  // Leaves out the list of cached scripts, which would otherwise go through JSON as well.
  ZVAL_FALSE(&with_scripts);
  return fetch("opcache_get_status", &with_scripts, read_opcache_status);
}

std::optional<RawOpcacheConfiguration> fetch_opcache_configuration() {
  return fetch("opcache_get_configuration", nullptr, read_opcache_configuration);
}

}  // namespace

void take_opcache_baseline() {
  // When no status can be had, an earlier baseline stays in place.
  if (const auto status = fetch_opcache_status()) OPCACHE_BASELINE = status->opcache_statistics;
}

void reset_opcache_baseline() { OPCACHE_BASELINE.reset(); }

std::optional<OpcacheStats> fetch_opcache_stats() {
  const std::optional<RawOpcacheStatus> status = fetch_opcache_status();
  if (!status) return std::nullopt;
  const RawOpcacheStatistics& now = status->opcache_statistics;
  // Without a baseline the current counts stand in for it, and both deltas are 0. With 120 hits
  // now and 100 noted before, hits_delta is 20.
  const RawOpcacheStatistics baseline = OPCACHE_BASELINE.value_or(now);
  return OpcacheStats{
      .status = *status,
      .hits_delta = saturating_sub(now.hits, baseline.hits),
      .misses_delta = saturating_sub(now.misses, baseline.misses),
      .configuration = fetch_opcache_configuration(),
  };
}

}  // namespace kestrune
