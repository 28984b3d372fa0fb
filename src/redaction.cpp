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

// An authority is what stands between "://" and the next delimiter.
std::string_view authority_at(std::string_view text, std::size_t at) {
  return text.substr(at, skip_until(text, at, "/?#") - at);
}

// The colon before a password or a port, and none of those in an IPv6 address.
std::size_t find_colon(std::string_view authority) {
  const std::size_t colon = authority.find(':');
  const std::size_t close = skip_until(authority, colon, "]@");
  const bool is_ipv6 = authority.find('[') < colon && authority.substr(close).starts_with(']');
  return is_ipv6 ? authority.find(':', close) : colon;
}

// In running text a URL may end well before the delimiter, and then the colon and the "@" belong to
// the words that follow.
bool ends_without_password(std::string_view authority) {
  constexpr std::string_view QUOTES = "\"'";
  constexpr std::string_view BLANKS_AND_QUOTES = " \t\r\n\"'";
  const std::size_t colon = find_colon(authority);
  if (colon == NONE) return true;
  std::string_view user = authority.substr(0, colon);
  const std::string_view rest = authority.substr(colon + 1);

  // A shell's quotes, as in 'ann':secret@host and 'ftp://ann':'secret'@host, end nothing.
  if (user.find_first_of(QUOTES) == 0) user = trim_any(user, QUOTES);
  const bool is_quoted =
      rest.find_first_of(QUOTES) == 0 && rest.substr(skip_until(rest, 1, QUOTES)).find('@') == 1;
  if (user.find_first_of(is_quoted ? BLANKS : BLANKS_AND_QUOTES) != NONE) return true;

  const std::size_t digits = skip_any(rest, 0, "0123456789");
  return digits != 0 && digits == rest.find_first_of(BLANKS_AND_QUOTES);
}

Range find_url_password(std::string_view text, std::size_t at, bool is_running_text) {
  while ((at = text.find(AFTER_SCHEME, at)) != NONE) {
    at += AFTER_SCHEME.size();
    const std::string_view authority = authority_at(text, at);
    if (is_running_text && ends_without_password(authority)) continue;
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

// The begin of a password that may go on in what looks like the URL's query, or NONE.
std::size_t find_cut_password(std::string_view url, std::string_view query) {
  if (query.find('@') == NONE) return NONE;
  const bool has_key = query.find('=') < query.find('@');  // As in "?mail=bob@example.com".
  const std::size_t last_sign = url.rfind('@');
  for (std::size_t at = 0; (at = url.find(AFTER_SCHEME, at)) != NONE;) {
    at += AFTER_SCHEME.size();
    const std::string_view authority = authority_at(url, at);
    const std::size_t colon = find_colon(authority);
    if (colon == NONE || url.substr(at + colon).starts_with(AFTER_SCHEME)) continue;
    const std::size_t begin = at + colon + 1;
    const bool has_path = at + authority.size() < url.size();
    // "host:80/a?b@c" and "host:80?a=b@c" have a port, but "ann:12?34@host" may not.
    if (parse_unsigned(authority.substr(colon + 1)) && (has_path || has_key)) continue;
    // The password of "ann:pw@host?a=b@c" has ended, but that of "ann:p@ss?word@host" may not have.
    if (last_sign != NONE && last_sign >= begin && has_key) continue;
    return begin;
  }
  return NONE;
}

String without_passwords_and_query(std::string_view text) {
  const std::string_view url = text.substr(0, text.find('?'));
  const std::size_t cut = find_cut_password(url, text.substr(url.size()));
  return mask_url_passwords(url.substr(0, cut)).append(cut != NONE ? REDACTED : "");
}

String shorten(String url) {
  constexpr std::size_t MAX_LENGTH = 200;
  constexpr std::string_view ELLIPSIS = "...";
  if (url.size() > MAX_LENGTH) {
    url.replace(0, ceil_char_boundary(url, url.size() - MAX_LENGTH + ELLIPSIS.size()), ELLIPSIS);
  }
  return url;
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
  return mask(text, [text](std::size_t at) { return find_url_password(text, at, false); });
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
  // Only a scheme at the start is one, and curl allows it a slash too many.
  const std::size_t colon = skip_until(text, 0, ":/?#@");
  const std::size_t authority =
      text.substr(colon).starts_with(AFTER_SCHEME) ? skip_any(text, colon + 1, "/") : 0;
  String url = without_passwords_and_query(String(AFTER_SCHEME).append(text.substr(authority)));
  return shorten(url.replace(0, AFTER_SCHEME.size(), text.substr(0, authority)));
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
