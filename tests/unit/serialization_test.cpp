#include <brotli/encode.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "serialization/binary_trie.hpp"
#include "serialization/compression.hpp"
#include "serialization/glossary_prefix.hpp"
#include "serialization/msgpack.hpp"
#include "serialization/trie_compressor.hpp"

namespace {
bool fail_when_finishing = false;
}

// Takes the place of the library's function, to make it fail after it has produced output.
BROTLI_BOOL BrotliEncoderCompressStream(BrotliEncoderState* state, BrotliEncoderOperation op,
                                        size_t* available_in, const uint8_t** next_in,
                                        size_t* available_out, uint8_t** next_out,
                                        size_t* total_out) {
  const auto real = reinterpret_cast<decltype(&BrotliEncoderCompressStream)>(
      dlsym(RTLD_NEXT, "BrotliEncoderCompressStream"));
  const BROTLI_BOOL result =
      real(state, op, available_in, next_in, available_out, next_out, total_out);
  return fail_when_finishing && *available_in == 0 ? BROTLI_FALSE : result;
}

namespace kestrune {
namespace {

std::string hex(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    char digits[4];
    std::snprintf(digits, sizeof digits, " %02x", static_cast<unsigned char>(byte));
    text += digits;
  }
  return text.substr(1);
}

template <class T>
void expect_starts(void (*write)(String&, T),
                   std::initializer_list<std::pair<std::type_identity_t<T>, std::string>> cases) {
  for (const auto& [value, start] : cases) {
    String out;
    write(out, value);
    EXPECT_EQ(hex(out).substr(0, start.size()), start);
  }
}

TEST(Msgpack, UsesTheSmallestForm) {
  expect_starts(msgpack_write_uint, {{127, "7f"},
                                     {128, "cc 80"},
                                     {256, "cd 01 00"},
                                     {65536, "ce 00 01 00 00"},
                                     {4294967296, "cf 00 00 00 01 00 00 00 00"}});
  expect_starts(msgpack_write_i32, {{200, "cc c8"},
                                    {-32, "e0"},
                                    {-33, "d0 df"},
                                    {-129, "d1 ff 7f"},
                                    {-32769, "d2 ff ff 7f ff"}});
  expect_starts(msgpack_write_f32, {{0.5F, "ca 3f 00 00 00"}});
  expect_starts(msgpack_write_map_header,
                {{15, "8f"}, {16, "de 00 10"}, {65536, "df 00 01 00 00"}});
  expect_starts(msgpack_write_array_header,
                {{15, "9f"}, {16, "dc 00 10"}, {65536, "dd 00 01 00 00"}});

  const std::string storage(65536, 'a');
  const auto text = [&](std::size_t size) { return std::string_view(storage).substr(0, size); };
  expect_starts(msgpack_write_str, {{text(31), "bf 61"},
                                    {text(32), "d9 20 61"},
                                    {text(256), "da 01 00 61"},
                                    {text(65536), "db 00 01 00 00 61"}});
  expect_starts(
      msgpack_write_bin,
      {{text(0), "c4 00"}, {text(300), "c5 01 2c 61"}, {text(65536), "c6 00 01 00 00 61"}});
}

TEST(Glossary, IsSortedAndFrontCoded) {
  const std::string_view texts[] = {"foo", "é", "bar", "foobar"};
  const EncodedGlossary glossary = encode_glossary(texts);
  EXPECT_EQ(hex(glossary.bytes), "04 00 03 62 61 72 00 03 66 6f 6f 03 03 62 61 72 00 02 c3 a9");
  EXPECT_EQ(glossary.remap, (Vector<GlossaryId>{1, 3, 0, 2}));
}

class Trees : public testing::Test {
 protected:
  SymbolAgg& path(SymbolAgg* parent, std::string_view name) {
    SymbolAgg& aggregate =
        table.path(parent != nullptr ? *parent : table.root(), names.intern(name));
    aggregate.has_calls = true;
    return aggregate;
  }

  TrieCompressor compress(std::uint64_t threshold_us) {
    TrieCompressor compressor(names, files, threshold_us);
    compressor.add_to_trie("span", table);
    compressor.optimize_glossary_by_frequency();
    return compressor;
  }

  std::string encode(std::uint64_t threshold_us = 0) {
    const TrieCompressor compressor = compress(threshold_us);
    return hex(encode_trie(compressor.tries().at(0), encode_glossary(compressor.glossary()).remap));
  }

  FuncNamePool names;
  StringPool files;
  AggregateTable table;
};

TEST_F(Trees, EncodeEveryGroupOfFigures) {
  SymbolAgg& once = path(nullptr, "a::b");
  once.add_call(5'999, 0);
  EXPECT_EQ(encode(), "01 81 00 01 20 05");

  SymbolMeta meta;
  meta.set_meta("u", "1");
  meta.set_meta("m", "2");
  SymbolAgg& full = table.with_meta(once, meta);
  once.has_calls = false;
  full.has_calls = true;
  full.add_call(50'000, 0);
  full.add_call(250'000, 7'000);
  full.memory.add_allocation(9);
  full.memory.add_allocation(1);
  full.memory.add_free(6);
  full.declaration = {files.intern("f"), 3, 8};
  EXPECT_EQ(encode(),
            "01 81 00 01 1f 02 ac 02 32 fa 01 07 07 07 0a 04 02 0a 06 00 03 "
            "02 01 6d 01 32 01 75 01 31 08");
}

TEST_F(Trees, EncodeCountsThatOverflowTheHeader) {
  SymbolAgg& root = path(nullptr, "::::::");
  for (int child = 0; child < 31; ++child) path(&root, std::to_string(child)).add_call(1'000, 0);
  EXPECT_EQ(encode(1).substr(0, 26), "01 7f 00 00 00 00 00 00 80");
}

TEST_F(Trees, PruneBelowTheThresholdAndOrderPartsByUse) {
  SymbolAgg& main = path(nullptr, "main");
  SymbolAgg& foo = path(&main, "foo");
  for (SymbolAgg* kept : {&foo, &path(&main, "bar"), &path(&foo, "bar")})
    kept->add_call(100'000, 0);
  path(&foo, "brief").add_call(99'999, 0);

  const TrieCompressor compressor = compress(100);
  EXPECT_EQ(compressor.glossary(), (Vector<std::string_view>{"bar", "main", "foo"}));
  EXPECT_EQ(compressor.pruned_count(), 2U);
  EXPECT_EQ(encode(100), "01 08 02 80 00 20 64 84 01 20 64 80 00 20 64");
  EXPECT_TRUE(compress(101).tries().empty());
}

TEST(Threshold, FallsBackOnAnythingButDigits) {
  EXPECT_EQ(parse_calltree_threshold("+50"), 50U);
  EXPECT_EQ(parse_calltree_threshold("18446744073709551615"), UINT64_MAX);
  for (const char* text : {"", "+", " 50", "-5", "++5", "50us", "18446744073709551616"}) {
    EXPECT_EQ(parse_calltree_threshold(text), 100U) << text;
  }
}

TEST(Compression, GivesNoBytesWhenFinishingFails) {
  EXPECT_FALSE(compress_brotli("payload", 6).empty());
  fail_when_finishing = true;
  EXPECT_EQ(compress_brotli("payload", 6), "");
  fail_when_finishing = false;
}

}  // namespace
}  // namespace kestrune
