#include "structs/opcache_views.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(OpcacheViews, SkipUnknownKeysAndDefaultMissingOnes) {
  const auto status =
      read_opcache_status(R"( {"x": [1, {}], "x": 2, "cache_full": true, "jit": null,
      "memory_usage": [1, 2], "opcache_statistics": {"hits": 7, "opcache_hit_rate": 50}} )");
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->cache_full);
  EXPECT_FALSE(status->jit);
  EXPECT_EQ(status->memory_usage.free_memory, 2U);
  EXPECT_EQ(status->opcache_statistics.hits, 7U);
  EXPECT_EQ(status->opcache_statistics.misses, 0U);
  EXPECT_EQ(status->opcache_statistics.opcache_hit_rate, 50.0F);
  EXPECT_TRUE(read_opcache_configuration("[]"));
}

TEST(OpcacheViews, FailAsAWhole) {
  for (const char* json :
       {"", "{} x", "7", R"({"cache_full": 1})", R"({"cache_full": true, "cache_full": true})",
        R"({"jit": {"kind": -1}})", R"({"jit": {"kind": 1.0}})", R"({"jit": {"kind": 4294967296}})",
        R"({"memory_usage": null})", R"({"memory_usage": [1, 2, 3, 4, 5]})"}) {
    EXPECT_FALSE(read_opcache_status(json)) << json;
  }
  const auto nested = [](std::size_t levels) {
    return "{\"x\":" + std::string(levels - 1, '[') + "0" + std::string(levels - 1, ']') + "}";
  };
  EXPECT_TRUE(read_opcache_status(nested(128)));
  EXPECT_FALSE(read_opcache_status(nested(129)));
}

}  // namespace
}  // namespace kestrune
