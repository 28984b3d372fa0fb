#include "redaction.hpp"

#include "cases.hpp"

namespace kestrune {
namespace {

TEST(Redaction, MasksPasswordsInUrls) {
  expect_all(
      mask_url_passwords,
      {
          {"https://ann:s3cret@host/a?b", "https://ann:[REDACTED]@host/a?b"},
          {"redis://:p@ss:x@host:6379", "redis://:[REDACTED]@host:6379"},
          {"ftp://ann:/a@host/", "ftp://ann:[REDACTED]@host/"},
          {"ftp://ann:a/b?c@host/", "ftp://ann:[REDACTED]@host/"},
          {"zip://ftp://a:b@c/ ftp://d:e@f", "zip://ftp://a:[REDACTED]@c/ ftp://d:[REDACTED]@f"},
          {"http://ann@host:80/a:b@c"},
          {"http://host:8080/ann@home?to=a:b@c"},
          {"http://[::1]/ann@home"},
          {"/var/mail/ann:box@host"},
      });
}

TEST(Redaction, MasksPasswordsInDsns) {
  expect_all(mask_dsn_passwords,
             {
                 {"mysql:host=h;password=a b;;c;port=1", "mysql:host=h;password=[REDACTED];port=1"},
                 {"odbc:PWD={a;}}b};UID=u", "odbc:PWD=[REDACTED];UID=u"},
                 {R"(pgsql:password = 'a \' b' user=u)", "pgsql:password = [REDACTED] user=u"},
                 {"pgsql:host=h password=abc user=u", "pgsql:host=h password=[REDACTED] user=u"},
                 {"pgsql:postgresql://u:p@h/db", "pgsql:postgresql://u:[REDACTED]@h/db"},
                 {"x:pwd=;password='open", "x:pwd=[REDACTED];password=[REDACTED]"},
                 {"mysql:dbname=password;oldpwd=1"},
             });
}

TEST(Redaction, CleansUrlsAfterMasking) {
  expect_all(clean_url,
             {
                 {"http://host/a?token=1", "http://host/a"},
                 {String(200, 'a')},
                 {String(201, 'a'), "..." + String(197, 'a')},
                 {repeat("é", 101), "..." + repeat("é", 98)},
                 {"http://ann:" + String(300, 'p') + "@host", "http://ann:[REDACTED]@host"},
             });
}

TEST(Redaction, FindsCredentialWordsInAnyCase) {
  for (const char* text : {"AUTHOR", "my Api-Key", "to\u212Aen"}) {
    EXPECT_TRUE(looks_like_credential(text)) << text;
  }
  EXPECT_FALSE(looks_like_credential("api key, pass word"));
}

}  // namespace
}  // namespace kestrune
