#include "redaction.hpp"

#include "cases.hpp"

namespace kestrune {
namespace {

TEST(Redaction, MasksPasswordsInUrls) {
  for (const auto mask : {mask_url_passwords, mask_passwords_in_text}) {
    expect_all(mask, {
                         {"https://ann:s3cret@host/a?b", "https://ann:[REDACTED]@host/a?b"},
                         {"redis://:p@ss:x@host:6379", "redis://:[REDACTED]@host:6379"},
                         {"ftp://ann:/a@host/", "ftp://ann:[REDACTED]@host/"},
                         {"ftp://ann:a/b?c@host/", "ftp://ann:[REDACTED]@host/"},
                         {"ftp://ann: 1 'a'@host", "ftp://ann:[REDACTED]@host"},
                         {"ftp://'ann':s3cret@host", "ftp://'ann':[REDACTED]@host"},
                         {"'ftp://ann':'s3cret'@host", "'ftp://ann':[REDACTED]@host"},
                         {"ftp://[ann:s3cret@[::1]", "ftp://[ann:[REDACTED]@[::1]"},
                         {"s3://bucket:my file/a@2x.png"},
                         {"zip://ftp://a:b@c/ ftp://d:e@f",
                          "zip://ftp://a:[REDACTED]@c/ ftp://d:[REDACTED]@f"},
                         {"http://ann@host:80/a:b@c"},
                         {"http://host:8080/ann@home?to=a:b@c"},
                         {"http://[::1]/ann@home"},
                         {"/var/mail/ann:box@host"},
                     });
  }
  EXPECT_EQ(mask_url_passwords("ftp://o'neil:12 34@host"), "ftp://o'neil:[REDACTED]@host");
}

TEST(Redaction, LeavesTheWordsAfterAUrlInRunningText) {
  expect_all(
      mask_passwords_in_text,
      {
          {"https://api.example.com answered 403: no access for bob@example.com"},
          {R"({"url":"http://api:8080","docs":"/help","user":"bob@example.com"})"},
          {R"(curl https://example.com -H "Accept: json" -d @body.json)"},
          {R"({"http://api":"bob@example.com"})"},
          {R"({"http://api":"up","@type":"host"})"},
          {"http://[::1]:8080 refused bob@example.com"},
          {"[tcp://db:5432] is down, see /help or ask bob@example.com"},
          {"http://api:80 or ftp://ann:1a b@host", "http://api:80 or ftp://ann:[REDACTED]@host"},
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
                 {"http://127.0.0.1:/login?mail=bob@example.com&token=SECRET",
                  "http://127.0.0.1:[REDACTED]"},
                 {"http://ann:?a=b@host/", "http://ann:[REDACTED]"},
                 {"http://ann:a b?c=d@host/", "http://ann:[REDACTED]"},
                 {"http://ann:12?34@host/", "http://ann:[REDACTED]"},
                 {"http://ann:p@s/s?word@host/", "http://ann:[REDACTED]"},
                 {"http://ann@corp.com:pw?a=b@host/", "http://ann@corp.com:[REDACTED]"},
                 {"http://[::1]?bob@example.com", "http://[::1]"},
                 {"http://ann:pw@host?mail=bob@example.com", "http://ann:[REDACTED]@host"},
                 {"http://host:80?mail=bob@example.com", "http://host:80"},
                 {"http://host:80/a?bob@example.com", "http://host:80/a"},
                 {"/a?next=ftp://ann:pw@host", "/a"},
             });
  expect_all(
      clean_curl_url,
      {
          {"user:hunter2@host/cb?next=https://example.com/", "user:[REDACTED]@host/cb"},
          {"user:hunter2@host/https://example.com/", "user:[REDACTED]@host/https://example.com/"},
          {"host:/login?mail=bob@example.com&token=SECRET", "host:[REDACTED]"},
          {"http:///user:hunter2@host/", "http:///user:[REDACTED]@host/"},
          {"https://host:80/bob@example.com"},
          {String(200, 'a')},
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
