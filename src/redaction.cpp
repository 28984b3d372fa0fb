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
constexpr std::string_view AFTER_SCHEME = "://";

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

// An authority is what stands between "://" and the next delimiter. In running text the URL may end
// well before that, and the colon and the "@" belong to the words that follow.
bool ends_without_password(std::string_view authority) {
  constexpr std::string_view QUOTES = "\"'";
  constexpr std::string_view BLANKS_AND_QUOTES = " \t\r\n\"'";
  const std::size_t after_ipv6 = authority.starts_with('[') ? authority.find(']') : 0;
  const std::size_t colon = authority.find(':', after_ipv6);
  if (colon == NONE) return true;

  std::string_view user = authority.substr(0, colon);
  // A shell's quotes, as in 'ann':'secret'@host, are no part of the name.
  if (user.find_first_of(QUOTES) == 0) user = trim_any(user, QUOTES);
  if (user.find_first_of(BLANKS_AND_QUOTES) != NONE) return true;

  const std::string_view rest = authority.substr(colon + 1);
  const auto is_ended = [rest](std::string_view bytes, std::string_view ends) {
    return skip_until(rest, 0, ends) == rest.find_first_not_of(bytes);
  };
  const bool is_port = is_ended("0123456789", BLANKS_AND_QUOTES) && is_digit(rest[0]);
  // "host:80, see /help" and "host: see /help" end a clause.
  return is_port || (rest.find('@') == NONE && is_ended("0123456789,.;)]>", BLANKS));
}

Range find_url_password(std::string_view text, std::size_t at, bool is_running_text = false) {
  while ((at = text.find(AFTER_SCHEME, at)) != NONE) {
    at += AFTER_SCHEME.size();
    const std::string_view authority = text.substr(at, skip_until(text, at, "/?#") - at);
    if (is_running_text && ends_without_password(authority)) continue;
    const std::size_t colon = authority.find(':');
    const std::size_t host = authority.rfind('@');
    if (host != NONE) {
      if (colon < host) return {at + colon + 1, at + host};
    } else if (colon < authority.find_first_of(BLANKS) && !authority.starts_with('[') &&
               !text.substr(at + colon).starts_with(AFTER_SCHEME) &&
               !parse_unsigned(authority.substr(colon + 1))) {
      // Neither a port nor an inner scheme, so a password with a delimiter that isn't escaped.
      const std::size_t first = text.find('@', at);
      if (first == NONE) break;
      return {at + colon + 1, text.rfind('@', skip_until(text, first, "/?# \t\r\n"))};
    }
  }
  return {};
}

// Passwords are looked for in the whole text, because the first "?" may lie inside one.
String without_passwords_and_query(std::string_view text) {
  const std::size_t query = skip_until(text, 0, "?");
  // A "?" that an "@" follows sooner than a "=" may start no query, so it isn't read as a
  // delimiter.
  String whole(text);
  if (const std::size_t sign = text.find_first_of("@=", query); sign != NONE && text[sign] == '@') {
    std::replace(whole.data() + query, whole.data() + sign, '?', '_');
  }
  return mask(text.substr(0, query), [&](std::size_t at) {
    const Range password = find_url_password(whole, at);
    return password.begin <= query ? Range{password.begin, std::min(password.end, query)} : Range{};
  });
}

String shorten(String url) {
  constexpr std::size_t MAX_LENGTH = 200;
  constexpr std::string_view ELLIPSIS = "...";
  if (url.size() > MAX_LENGTH) {
    url.replace(0, ceil_char_boundary(url, url.size() - MAX_LENGTH + ELLIPSIS.size()), ELLIPSIS);
  }
  return url;
}

bool starts_with_scheme(std::string_view url) {
  return url.substr(skip_until(url, 0, ":/?#@")).starts_with(AFTER_SCHEME);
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

String mask_passwords_in_text(std::string_view text) {
  return mask(text, [text](std::size_t at) { return find_url_password(text, at, true); });
}

String mask_dsn_passwords(std::string_view dsn) {
  return mask_url_passwords(
      mask(dsn, [dsn](std::size_t at) { return find_dsn_password(dsn, at); }));
}

String clean_url(std::string_view text) { return shorten(without_passwords_and_query(text)); }

String clean_curl_url(std::string_view text) {
  const std::string_view added = starts_with_scheme(text) ? "" : AFTER_SCHEME;
  return shorten(without_passwords_and_query(String(added).append(text)).substr(added.size()));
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
