/*
 * Fixes the exact text the json wrapper writes and how it treats input it cannot accept. Values go
 * through dump and parse, directly or by way of files, and are compared byte for byte or as exact
 * integers. Parsing reports failure by its result and leaves the target alone, while ill-formed
 * UTF-8 is replaced in the same way on reading and writing.
 */
#include "engine/io/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/io/Files.h"
#include "engine/io/TempDir.h"

using namespace eng;

TEST(Json, DumpIsSortedTwoSpaceAndByteExact) {
    json::Value v;
    // Keys are out of order at all three object levels, so sorting only the outermost one would
    // not pass.
    ASSERT_TRUE(json::parse(R"({"version": 6, "b": {"z": 1, "a": [true, null, {"y": "t", "x": 0.5}]}, "a": []})",
                            v));
    EXPECT_EQ(json::dump(v),
              "{\n"
              "  \"a\": [],\n"
              "  \"b\": {\n"
              "    \"a\": [\n"
              "      true,\n"
              "      null,\n"
              "      {\n"
              "        \"x\": 0.5,\n"
              "        \"y\": \"t\"\n"
              "      }\n"
              "    ],\n"
              "    \"z\": 1\n"
              "  },\n"
              "  \"version\": 6\n"
              "}\n");
}

TEST(Json, SixtyFourBitIntegersStayExact) {
    const int64_t big = std::numeric_limits<int64_t>::max();
    const int64_t small = std::numeric_limits<int64_t>::min();
    const uint64_t seed = 18446744073709551615ull;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating point
    // would change it. The seed is 2^64 - 1, too large for int64_t, and has to stay unsigned.
    json::Value v = {{"big", big}, {"small", small}, {"seed", seed}, {"odd", int64_t{9007199254740993}}};
    std::string text = json::dump(v);
    EXPECT_NE(text.find("9223372036854775807"), std::string::npos);
    EXPECT_NE(text.find("-9223372036854775808"), std::string::npos);
    EXPECT_NE(text.find("18446744073709551615"), std::string::npos);
    EXPECT_NE(text.find("9007199254740993"), std::string::npos);
    json::Value back;
    ASSERT_TRUE(json::parse(text, back));
    EXPECT_EQ(back["big"].get<int64_t>(), big);
    EXPECT_EQ(back["small"].get<int64_t>(), small);
    EXPECT_EQ(back["seed"].get<uint64_t>(), seed);
    EXPECT_EQ(back["odd"].get<int64_t>(), 9007199254740993);
    EXPECT_TRUE(back["odd"].is_number_integer());
}

TEST(Json, MalformedInputFailsWithoutThrowing) {
    // The inputs include a trailing comma, two documents in one text, a byte that is not UTF-8 and
    // 100000 open brackets, which must end in an error rather than exhaust the stack.
    for (std::string text : {std::string(""), std::string("{"), std::string("{\"a\": 1,}"),
                             std::string("[1] [2]"), std::string("\xff"), std::string(100000, '[')}) {
        json::Value v = "untouched";
        std::string error;
        EXPECT_FALSE(json::parse(text, v, &error));
        EXPECT_EQ(v, "untouched");
        EXPECT_FALSE(error.empty());
    }
    // Built in code, so the ill-formed bytes reach dump without passing parse. The library's
    // default is to throw on such text when writing.
    json::Value bad_text = std::string("\xff\xfe");
    EXPECT_NO_THROW(json::dump(bad_text));
}

TEST(Json, FilesGoThroughTheAtomicWriter) {
    TempDir dir("json");
    std::string path = dir.file("slot_1.json");
    ASSERT_TRUE(json::write_file(path, json::Value{{"gold", 12}}));
    std::string raw;
    ASSERT_TRUE(read_file(path, raw));
    EXPECT_EQ(raw, "{\n  \"gold\": 12\n}\n");
    json::Value v;
    ASSERT_TRUE(json::read_file(path, v));
    EXPECT_EQ(v["gold"], 12);
    EXPECT_FALSE(json::read_file(dir.file("slot_2.json"), v));
}

// Reading replaces ill-formed UTF-8 exactly as writing does, so a text the writer would have
// stored reads back the same; well-formed text is untouched.
TEST(Json, IllFormedUtf8IsReplacedTheWayTheWriterReplacesIt) {
    struct Case {
        const char* text;
        size_t replaced;
    };
    // The count is of replacement marks, not bytes. In e2 28 a1 the e2 fails at 28, the 28 stays
    // as a plain parenthesis and the lone a1 fails too, which makes 2. The cut-short e2 82 is a
    // valid beginning and counts once.
    const Case cases[] = {
        {"plain \xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80", 0},
        {"a\x80z", 1},              // a lone continuation byte
        {"\xc3\x28", 1},            // a start byte without its continuation
        {"\xe2\x82", 1},            // cut short at the end: one maximal part
        {"\xe2\x28\xa1", 2},
        {"\xc0\x80", 2},            // overlong
        {"\xed\xa0\x80", 3},        // an encoded surrogate
        {"\xf4\x90\x80\x80", 4},    // beyond U+10FFFF
        {"\xff\xfe", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Indent -1 gives a single line and false keeps non-ASCII bytes unescaped, so the result
        // is the repaired text in quotes.
        std::string written = json::Value(std::string(c.text)).dump(-1, ' ', false, json::Value::error_handler_t::replace);
        std::string read = c.text;
        EXPECT_EQ(json::replace_invalid_utf8(read), c.replaced);
        // Adding quotes is enough, since no case holds a character that JSON must escape.
        EXPECT_EQ("\"" + read + "\"", written);
        EXPECT_EQ(json::replace_invalid_utf8(read), 0u);  // what it gives is well formed
    }
}
