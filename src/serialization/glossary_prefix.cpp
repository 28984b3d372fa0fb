#include "serialization/glossary_prefix.hpp"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "serialization/leb128.hpp"

namespace kestrune {

EncodedGlossary encode_glossary(std::span<const std::string_view> texts) {
  Vector<GlossaryId> order(texts.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, {}, [&](GlossaryId id) { return texts[id]; });

  EncodedGlossary glossary;
  glossary.remap.resize(texts.size());
  write_leb128(glossary.bytes, texts.size());
  std::string_view previous;
  for (GlossaryId position = 0; position < order.size(); ++position) {
    const std::string_view text = texts[order[position]];
    const auto shared =
        static_cast<std::size_t>(std::ranges::mismatch(text, previous).in1 - text.begin());
    write_leb128(glossary.bytes, shared);
    write_varint_string(glossary.bytes, text.substr(shared));
    glossary.remap[order[position]] = position;
    previous = text;
  }
  return glossary;
}

}  // namespace kestrune
