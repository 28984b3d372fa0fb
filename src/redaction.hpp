// Keeps secrets out of the payload. All texts are valid UTF-8.
#pragma once

#include <string_view>

#include "support/containers.hpp"

namespace kestrune {

inline constexpr std::string_view REDACTED = "[REDACTED]";

// Masks the password of every scheme://user:password@host in a text that is one URL or path.
String mask_url_passwords(std::string_view text);

// The same for a message or a command. There a user name holds no blank or quote, and digits that
// one of those ends are a port; what can still be read both ways is masked.
String mask_passwords_in_text(std::string_view text);

// Masks the passwords of URLs, and the value of every "password" or "pwd" key.
String mask_dsn_passwords(std::string_view dsn);

// A URL or path without password and query string, and of a long one only the last 200 bytes.
String clean_url(std::string_view text);

// The same for curl, which also takes user:password@host without a scheme.
String clean_curl_url(std::string_view text);

// Whether the text holds a word such as "password" or "token", in any letter case.
bool looks_like_credential(std::string_view text);

}  // namespace kestrune
