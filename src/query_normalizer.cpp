#include "query_normalizer.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "support/ascii.hpp"
#include "support/number_text.hpp"
#include "support/utf8.hpp"

namespace kestrune {
namespace {

constexpr std::size_t NONE = std::string_view::npos;
constexpr std::string_view LIST_WHITESPACE = " \t\n\r";
constexpr std::string_view OPERATORS = "=<>!,()+-*/%";

constexpr std::size_t LONG_LIST = 6;
constexpr std::size_t KEPT_ITEMS = 3;
constexpr std::size_t MAX_QUERY_BYTES = 16384;
constexpr std::size_t TRUNCATED_QUERY_BYTES = 16320;

// A stretch of a text, and what takes its place.
struct Cut {
  std::size_t begin;
  std::size_t end;
  String note;
};

Cut cut_list(std::size_t begin, std::size_t end, std::size_t items, std::string_view before,
             std::string_view after) {
  return {begin, end, String(before).append(decimal(items - KEPT_ITEMS)).append(after)};
}

// Requires the cuts in order.
String apply_cuts(const Vector<Cut>& cuts, String text) {
  if (cuts.empty()) return text;
  String result;
  std::size_t copied = 0;
  for (const auto& [begin, end, note] : cuts) {
    result.append(text, copied, begin - copied).append(note);
    copied = end;
  }
  result.append(text, copied);
  return result;
}

// The position of the list's next item, if a comma and then the byte `opening` follow `at`.
std::size_t next_item(std::string_view text, std::size_t at, char opening) {
  at = skip_any(text, at, LIST_WHITESPACE);
  if (!text.substr(at).starts_with(',')) return NONE;
  at = skip_any(text, at + 1, LIST_WHITESPACE);
  return text.substr(at).starts_with(opening) ? at : NONE;
}

// The position after the string literal that opens at `at`.
std::size_t skip_string(std::string_view text, std::size_t at, bool takes_escapes) {
  const char quote = text[at++];
  for (; at < text.size(); ++at) {
    if (text[at] == quote && !text.substr(at + 1).starts_with(quote)) return at + 1;
    if (text[at] == quote || (takes_escapes && text[at] == '\\')) ++at;
  }
  return text.size();
}

// Whether the text ends in an E that is a word of its own, as before PostgreSQL's E'...'.
bool ends_with_e_prefix(std::string_view text) {
  if (text.empty() || to_lower(text.back()) != 'e') return false;
  text.remove_suffix(1);
  return text.empty() ||
         !(is_word_byte(text.back()) || text.back() == '$' || !is_ascii(text.back()));
}

// Finds the ends of parenthesised rows, passing over names in backquotes.
class RowScanner {
 public:
  explicit RowScanner(std::string_view text) : text_(text) {}

  // The position after the row that opens at `at`, or NONE if it never closes.
  std::size_t end_of_row(std::size_t at) {
    if (!never_closes_.empty() && never_closes_[at]) return NONE;
    bool quoted = false;
    for (std::size_t depth = 0; at < text_.size(); ++at) {
      if (text_[at] == '`') quoted = !quoted;
      if (quoted) continue;
      if (text_[at] == '(') ++depth;
      if (text_[at] == ')' && --depth == 0) return at + 1;
    }
    mark_unclosed_rows();
    return NONE;
  }

 private:
  // So that no other row is read to the end of the text. A row sees the parentheses that are an
  // even number of backquotes away, which splits them into two sets that pair up separately.
  void mark_unclosed_rows() {
    never_closes_.resize(text_.size());
    std::size_t unpaired = 0;
    std::size_t unpaired_in_other_set = 0;
    for (std::size_t at = text_.size(); at-- > 0;) {
      if (text_[at] == '`') std::swap(unpaired, unpaired_in_other_set);
      if (text_[at] == ')') ++unpaired;
      if (text_[at] != '(') continue;
      never_closes_[at] = unpaired == 0;
      if (unpaired != 0) --unpaired;
    }
  }

  std::string_view text_;
  Vector<bool> never_closes_;
};

// The position of the next parenthesis that follows the word VALUES.
std::size_t find_first_row(std::string_view text, std::size_t at) {
  constexpr std::string_view KEYWORD = "values";
  for (; at < text.size(); ++at) {
    if (!starts_with_ignoring_case(text.substr(at), KEYWORD)) continue;
    if (at > 0 && is_word_byte(text[at - 1])) continue;
    const std::size_t row = skip_any(text, at + KEYWORD.size(), LIST_WHITESPACE);
    if (text.substr(row).starts_with('(')) return row;
  }
  return NONE;
}

}  // namespace

BackslashEscapes escapes_of_driver(std::string_view driver) {
  if (driver == "sqlite") return BackslashEscapes::NEVER;
  return driver == "pgsql" ? BackslashEscapes::IN_E_STRINGS : BackslashEscapes::ALWAYS;
}

String normalize_sql(std::string_view sql, BackslashEscapes escapes) {
  return truncate_query(
      collapse_values_rows(collapse_placeholder_lists(replace_query_literals(sql, escapes))));
}

String replace_query_literals(std::string_view text, BackslashEscapes escapes) {
  String result;
  result.reserve(text.size());
  const auto at_token_start = [&] {
    return result.empty() || OPERATORS.find(result.back()) != NONE || ends_with_whitespace(result);
  };
  // An E string goes on in the next string, if only blanks and comments lie between the two.
  std::size_t after_e_string = NONE;
  const auto at_e_string = [&] {
    return ends_with_e_prefix(result) || result.find_last_not_of(" \t\n\r\f") + 1 == after_e_string;
  };

  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    const char next = at + 1 < text.size() ? text[at + 1] : '\0';
    if (c == '-' && next == '-') {
      at = skip_until(text, at, "\n");
    } else if (c == '/' && next == '*') {
      const std::size_t close = text.find("*/", at + 2);
      if (close == NONE) break;
      result += ' ';
      at = close + 2;
    } else if (c == '\'' || c == '"') {
      const bool is_e_string =
          escapes == BackslashEscapes::IN_E_STRINGS && c == '\'' && at_e_string();
      result += '?';
      if (is_e_string) after_e_string = result.size();
      at = skip_string(text, at, is_e_string || escapes == BackslashEscapes::ALWAYS);
    } else if ((is_digit(c) || (c == '-' && is_digit(next))) && at_token_start()) {
      result += '?';
      at = skip_any(text, at + 1, "0123456789.");
    } else if (c == '`') {
      const std::string_view name = text.substr(at, skip_until(text, at + 1, "`") + 1 - at);
      result += name;
      at += name.size();
    } else {
      result += c;
      ++at;
    }
  }
  return result;
}

String collapse_placeholder_lists(String text) {
  Vector<Cut> cuts;
  for (std::size_t first = text.find('?'); first != NONE;) {
    std::size_t items = 0;
    std::size_t end = 0;
    for (std::size_t item = first; item != NONE; item = next_item(text, end, '?')) {
      ++items;
      end = item + 1;
    }
    if (items >= LONG_LIST) cuts.push_back(cut_list(first, end, items, "?, ?, ? /* +", " more */"));
    first = text.find('?', end);
  }
  return apply_cuts(cuts, std::move(text));
}

String collapse_values_rows(String text) {
  Vector<Cut> cuts;
  RowScanner scanner(text);
  for (std::size_t row = find_first_row(text, 0); row != NONE;) {
    std::size_t rows = 0;
    std::size_t kept_end = 0;
    std::size_t end = row;
    for (; row != NONE; row = next_item(text, end, '(')) {
      const std::size_t row_end = scanner.end_of_row(row);
      if (row_end == NONE) break;
      end = row_end;
      if (++rows == KEPT_ITEMS) kept_end = end;
    }
    if (rows >= LONG_LIST) cuts.push_back(cut_list(kept_end, end, rows, " /* +", " more rows */"));
    row = find_first_row(text, end);
  }
  return apply_cuts(cuts, std::move(text));
}

String truncate_query(String text) {
  if (text.size() <= MAX_QUERY_BYTES) return text;
  const std::size_t kept = floor_char_boundary(text, TRUNCATED_QUERY_BYTES);
  // A new text, so that the profile doesn't hold on to the long one's memory.
  return text.substr(0, kept) + "…[truncated, " + decimal(text.size() - kept) + " more bytes]";
}

String normalize_json_query(std::string_view json) {
  struct Open {
    std::size_t cuts_before;
    std::size_t items = 1;
    std::size_t kept_end = 0;
  };
  Vector<Open> open;
  Vector<Cut> cuts;
  for (std::size_t at = 0; at < json.size();) {
    const char c = json[at];
    at = c == '"' ? skip_string(json, at, true) : at + 1;
    if (c == '[' || c == '{') open.push_back({cuts.size()});
    if (open.empty()) continue;

    Open& innermost = open.back();
    if (c == ',' && innermost.items++ == KEPT_ITEMS) innermost.kept_end = at - 1;
    if (c == ']' && innermost.items >= LONG_LIST) {
      cuts.resize(innermost.cuts_before);  // The items that are kept stay whole.
      cuts.push_back(cut_list(innermost.kept_end, at, innermost.items, ", \"…+", " more\"]"));
    }
    if (c == ']' || c == '}') open.pop_back();
  }
  return truncate_query(apply_cuts(cuts, String(json)));
}

}  // namespace kestrune
