#include "query_normalizer.hpp"

#include "cases.hpp"

namespace kestrune {
namespace {

auto replace_literals_for(std::string_view driver) {
  return
      [=](std::string_view sql) { return replace_query_literals(sql, escapes_of_driver(driver)); };
}

TEST(QueryNormalizer, ReplacesLiteralsAndDropsComments) {
  expect_all(
      replace_literals_for("mysql"),
      {
          {R"(x = 'a''b' AND y = "c\"'d" AND z IN (1,-2.5))", "x = ? AND y = ? AND z IN (?,?)"},
          {"a-5 b=- 5 1-1 1e-5 0x1F 3.14.15", "a-? b=- ? ?-? ?e-? ?x1F ?"},
          {"t1.col2 a5 x = -.5 x:5"},
          {"'a'5", "?5"},
          {"SELECT /* hi */ 2 -- tail", "SELECT   ? "},
          {"-- c\r\n5", "\n?"},
          {"x /*/5", "x "},
          {"a//5 'open\\", "a//? ?"},
          {"`t 1 'x'` = 3 `open 5", "`t 1 'x'` = ? `open 5"},
          {"\u00A05\u30005\u200B5", "\u00A0?\u3000?\u200B5"},
      });
}

TEST(QueryNormalizer, ReadsBackslashesAsTheDriverDoes) {
  expect_all(replace_literals_for("sqlite"),
             {{R"(('C:\', 'a''\', "b\", e'\', 'hunter2'))", "(?, ?, ?, e?, ?)"}});
  expect_all(replace_literals_for("pgsql"),
             {
                 {R"(('C:\', 'a''\', "b\", 'hunter2'))", "(?, ?, ?, ?)"},
                 {R"(E'a\'b', e'\\', '\', 'hunter2')", "E?, e?, ?, ?"},
                 {R"(LIKE'\' a$e'\' ée'\' E '\' E"\" 'hunter2')", "LIKE? a$e? ée? E ? E? ?"},
                 {"E'a' -- c\n'\\'b'\n'\\'c', '\\', 'hunter2'", "E? \n?\n?, ?, ?"},
             });
}

TEST(QueryNormalizer, CollapsesPlaceholderLists) {
  expect_all(collapse_placeholder_lists,
             {
                 {"IN (?,?,?,?,?) ?????? (?,?,?),(?,?,?)"},
                 {"? , ? ,\n? , ? , ? , ? , ?,", "?, ?, ? /* +4 more */,"},
                 {"?,?,?,?,?;?,?,?,?,?,?", "?,?,?,?,?;?, ?, ? /* +3 more */"},
                 {"?\v,?,?,?,?,?,?", "?\v,?, ?, ? /* +3 more */"},
             });
}

TEST(QueryNormalizer, CollapsesValuesRows) {
  const String five = "(?),(?),(?),(?),(?)";
  const String six = five + ",(?)";
  const String collapsed = "(?),(?),(?) /* +3 more rows */";
  expect_all(collapse_values_rows,
             {
                 {"Values" + six + " ON x", "Values" + collapsed + " ON x"},
                 {"VALUES " + five + ",(?"},
                 {"VALUES " + six + " , (?", "VALUES " + collapsed + " , (?"},
                 {"xvalues" + six + " values_x" + six + " VALUES(?)(?)(?)(?)(?)(?)"},
                 {"VALUES (VALUES " + six + ")"},
                 {"VALUES (?) VALUES " + six, "VALUES (?) VALUES " + collapsed},
                 {"VALUES " + five + ",(`)`)", "VALUES " + collapsed},
                 {"VALUES (VALUES " + six, "VALUES (VALUES " + collapsed},
                 {"VALUES (`VALUES " + six, "VALUES (`VALUES " + collapsed},
             });
}

// Read to the end once for each keyword, these would take hours.
TEST(QueryNormalizer, ReadsUnclosedRowsOnce) {
  expect_all(collapse_values_rows, {{repeat("values(", 1'000'000)},
                                    {repeat("values(),(", 1'000'000)},
                                    {repeat("values(`", 1'000'000) + ")"}});
}

TEST(QueryNormalizer, TruncatesBetweenCharacters) {
  expect_all(truncate_query,
             {
                 {String(16384, 'a')},
                 {String(16385, 'a'), String(16320, 'a') + "…[truncated, 65 more bytes]"},
                 {String(16319, 'a') + repeat("€", 30),
                  String(16319, 'a') + "…[truncated, 90 more bytes]"},
             });
}

TEST(QueryNormalizer, CollapsesJsonArrays) {
  expect_all(normalize_json_query,
             {
                 {R"([1,2,3,4,5])"},
                 {R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":"[1,2,3,4,5,6]"})"},
                 {R"({"$in":["a,\"]",2,{"x":1,"y":2},4,5,6,7,8]})",
                  R"({"$in":["a,\"]",2,{"x":1,"y":2}, "…+5 more"]})"},
                 {"[[1,2,3,4,5,6],2,3,4,5,6]", R"([[1,2,3,4,5,6],2,3, "…+3 more"])"},
                 {"[1,[1,2,3,4,5,6],3]", R"([1,[1,2,3, "…+3 more"],3])"},
             });
}

TEST(QueryNormalizer, ClassifiesStatements) {
  expect_all(classify_query, {
                                 {" \u3000select 1", "SELECT"},
                                 {"/* a */ -- b\n /*/delete from t", "DELETE"},
                                 {"\u017Felect", "SELECT"},
                                 {"\uFB06art transaction", "TRANSACTION"},
                                 {"desc t", "DESCRIBE"},
                                 {"desc  ", "OTHER"},
                                 {"-- select", "OTHER"},
                                 {"#c\nselect", "OTHER"},
                                 {"", "OTHER"},
                                 {"WITH a AS (SELECT (1)), b AS (SELECT 2) update t", "UPDATE"},
                                 {"with x as (select 1),", "SELECT"},
                                 {"WITH RECURSIVE r(n) AS (SELECT 1) SELECT n", "OTHER"},
                             });
}

}  // namespace
}  // namespace kestrune
