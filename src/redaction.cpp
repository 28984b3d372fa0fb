#include "redaction.hpp"

#include <algorithm>
#include <cstddef>

#include "support/ascii.hpp"
#include "support/number_text.hpp"
#include "support/utf8.hpp"

namespace kestrune {
namespace {

constexpr std::size_t NONE = std::string_view::npos;
constexpr std::string_view BLANKS = " \t\r\n";

constexpr std::string_view REDACTION_WORDS[] = {
    "password", "passwd", "secret", "token",      "api_key", "apikey",
    "api-key",  "auth",   "bearer", "credential", "private",
};

// A stretch of a text. `begin` is NONE for none.
struct Range {
  std::size_t begin = NONE;
  std::size_t end = NONE;
};

// `find_secret` gives the first secret from a position on.
template <class FindSecret>
String mask(std::string_view text, FindSecret find_secret) {
  String masked;
  std::size_t copied = 0;
  for (Range secret = find_secret(0); secret.begin != NONE; secret = find_secret(copied)) {
    masked.append(text.substr(copied, secret.begin - copied)).append(REDACTED);
    copied = secret.end;
  }
  masked.append(text.substr(copied));
  return masked;
}

Range find_url_password(std::string_view text, std::size_t at) {
  constexpr std::string_view AFTER_SCHEME = "://";
  while ((at = text.find(AFTER_SCHEME, at)) != NONE) {
    at += AFTER_SCHEME.size();
    const std::string_view authority = text.substr(at, skip_until(text, at, "/?#") - at);
    const std::size_t colon = authority.find(':');
    const std::size_t host = authority.rfind('@');
    if (host != NONE) {
      if (colon < host) return {at + colon + 1, at + host};
    } else if (colon != NONE && !authority.starts_with('[') &&
               !text.substr(at + colon).starts_with(AFTER_SCHEME) &&
               !parse_unsigned(authority.substr(colon + 1)) &&
               authority.find_first_of(BLANKS) == NONE) {
      // Neither a port nor an inner scheme, so a password with a delimiter that isn't escaped.
      const std::size_t end = text.find('@', at);
      return end != NONE ? Range{at + colon + 1, end} : Range{};
    }
  }
  return {};
}

// A value may be wrapped in quotes or braces. Inside those, and for the semicolon that ends a
// value, doubling is the escape; PostgreSQL has the backslash too, and also ends a value at a
// blank.
std::size_t end_of_dsn_value(std::string_view dsn, std::size_t at) {
  const bool is_postgres = dsn.starts_with("pgsql:");
  const auto end_at = [&](std::string_view delimiters) {
    for (; at < dsn.size(); ++at) {
      const bool is_delimiter = delimiters.find(dsn[at]) != NONE;
      const bool is_doubled = at + 1 < dsn.size() && dsn[at + 1] == dsn[at] && dsn[at] != ' ';
      if (is_delimiter && !is_doubled) break;
      if (is_delimiter || (is_postgres && dsn[at] == '\\')) ++at;
    }
    return std::min(at, dsn.size());
  };
  if (const std::size_t kind = at < dsn.size() ? std::string_view("'\"{").find(dsn[at]) : NONE;
      kind != NONE) {
    ++at;
    at = end_at(std::string_view("'\"}").substr(kind, 1));
  }
  return end_at(is_postgres ? "; " : ";");
}

Range find_dsn_password(std::string_view dsn, std::size_t at) {
  for (; at < dsn.size(); ++at) {
    if (at > 0 && is_word_byte(dsn[at - 1])) continue;
    for (const std::string_view key : {"password", "pwd"}) {
      if (!starts_with_ignoring_case(dsn.substr(at), key)) continue;
      const std::size_t equals = skip_any(dsn, at + key.size(), BLANKS);
      if (!dsn.substr(equals).starts_with('=')) continue;
      const std::size_t value = skip_any(dsn, equals + 1, BLANKS);
      return {value, end_of_dsn_value(dsn, value)};
    }
  }
  return {};
}

}  // namespace

String mask_url_passwords(std::string_view text) {
  return mask(text, [text](std::size_t at) { return find_url_password(text, at); });
}

String mask_dsn_passwords(std::string_view dsn) {
  return mask_url_passwords(
      mask(dsn, [dsn](std::size_t at) { return find_dsn_password(dsn, at); }));
}

String clean_url(std::string_view text) {
  constexpr std::size_t MAX_LENGTH = 200;
  constexpr std::string_view ELLIPSIS = "...";
  String url = mask_url_passwords(text);
  url.resize(skip_until(url, 0, "?"));
  if (url.size() > MAX_LENGTH) {
    url.replace(0, ceil_char_boundary(url, url.size() - MAX_LENGTH + ELLIPSIS.size()), ELLIPSIS);
  }
  return url;
}

bool looks_like_credential(std::string_view text) {
  // The only character beyond ASCII whose lower case can be part of one of the words.
  constexpr std::string_view KELVIN_SIGN = "\u212A";
  String lower;
  lower.reserve(text.size());
  while (!text.empty()) {
    const bool is_kelvin = text.starts_with(KELVIN_SIGN);
    lower += is_kelvin ? 'k' : to_lower(text[0]);
    text.remove_prefix(is_kelvin ? KELVIN_SIGN.size() : 1);
  }
  return std::ranges::any_of(REDACTION_WORDS,
                             [&](std::string_view word) { return lower.find(word) != NONE; });
}

}  // namespace kestrune
