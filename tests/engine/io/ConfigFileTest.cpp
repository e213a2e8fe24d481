/*
 * Pins down the text format that ConfigFile reads and writes, and what callers can rely on when a
 * text is damaged. Values are set, turned into text and parsed by a second ConfigFile, so that
 * writer and reader check each other. Strict parsing refuses a damaged text whole, while lenient
 * parsing keeps what it can and lists the rest; one test runs both over the same cases. Two tests
 * go through real files in a TempDir, the others work in memory.
 */
#include "engine/io/ConfigFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/TempDir.h"

using namespace eng;

TEST(ConfigFile, RoundTripKeepsForeignSectionsKeysAndDictionaries) {
    TempDir dir("config");
    std::string path = dir.file("quorvane_controls.cfg");
    // A file written by someone else: comments, a section and keys we do not know.
    ASSERT_TRUE(write_file_atomic(path,
                                  "; written by hand\n"
                                  "[bindings]\n"
                                  "dash = {\"type\": \"mouse\", \"button_index\": 2}\n"
                                  "future_action = \"keep me\"\n"
                                  "\n"
                                  "[mods]\n"
                                  "list_like = {\"a\": {\"deep\": true}, \"b\": -1.5e-3}\n"));
    ConfigFile cfg;
    ASSERT_EQ(cfg.load(path), ConfigFile::LoadStatus::Ok);
    ConfigValue key = ConfigValue::dict();
    key.set("type", "key");
    key.set("physical_keycode", 12);
    key.set("keycode", 105);
    key.set("location", 0);
    // Adds to a section that came from the file, so the new key must land behind the two already
    // there: dash, future_action, move_up.
    ASSERT_TRUE(cfg.set("bindings", "move_up", key));
    ASSERT_TRUE(cfg.save(path));

    ConfigFile back;
    ASSERT_EQ(back.load(path), ConfigFile::LoadStatus::Ok);
    EXPECT_EQ(back.sections(), (std::vector<std::string>{"bindings", "mods"}));
    EXPECT_EQ(back.keys("bindings"), (std::vector<std::string>{"dash", "future_action", "move_up"}));
    const ConfigValue* up = back.get("bindings", "move_up");
    // A null here would crash the lines below, so the test stops instead of going on.
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(*up, key);
    EXPECT_EQ(up->find("type")->as_text(), "key");
    EXPECT_EQ(up->find("physical_keycode")->as_int(), 12);
    EXPECT_EQ(back.get("bindings", "dash")->find("button_index")->as_int(), 2);
    EXPECT_EQ(back.get_text("bindings", "future_action", ""), "keep me");
    EXPECT_TRUE(back.get("mods", "list_like")->find("a")->find("deep")->as_bool());
    EXPECT_DOUBLE_EQ(back.get("mods", "list_like")->find("b")->as_real(), -1.5e-3);
    // Equal text also catches a change of order or number format that the single lookups above
    // would miss.
    EXPECT_EQ(back.to_text(), cfg.to_text());
}

TEST(ConfigFile, TypedGetsFallBackOnMissingKeysAndOtherTypes) {
    ConfigFile cfg;
    // The type comes from how the value is written: -12 and 1 are whole numbers, 2.0 is a real,
    // "x" is text. Of the mixed reads below, whole number to real is the one that converts; the
    // others give the caller's default.
    ASSERT_TRUE(cfg.parse("[audio]\nmaster_db = -12\n[mobile]\nhaptics = 1\ntouch_scale = 2.0\nname = \"x\"\n"));
    EXPECT_DOUBLE_EQ(cfg.get_real("audio", "master_db", 0.0), -12.0);  // a whole number reads as a real
    EXPECT_DOUBLE_EQ(cfg.get_real("audio", "absent", 0.5), 0.5);
    EXPECT_DOUBLE_EQ(cfg.get_real("nowhere", "master_db", 0.25), 0.25);
    // Asked twice with opposite defaults, since one call alone could not tell a default from a
    // converted 1.
    EXPECT_TRUE(cfg.get_bool("mobile", "haptics", true));  // 1 is not a boolean: the default
    EXPECT_FALSE(cfg.get_bool("mobile", "haptics", false));
    EXPECT_TRUE(cfg.get("mobile", "haptics")->is_int());
    EXPECT_EQ(cfg.get_int("mobile", "touch_scale", 7), 7);  // a real is not a whole number
    EXPECT_EQ(cfg.get_text("mobile", "touch_scale", "d"), "d");
    EXPECT_EQ(cfg.get_int("mobile", "name", 3), 3);
}

TEST(ConfigFile, ValuesSurviveWritingAndReading) {
    const double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        ConfigValue value;
        std::string text;
    };
    // Each text is exact because it must also bring back the same type: 0.0 keeps its ".0" or it
    // would return as a whole number. 9007199254740993 is 2^53 + 1, which a double cannot hold, so
    // a detour through double would change it. Line breaks and control characters are escaped,
    // which keeps a value on one line, while ü stays as it is.
    std::vector<Case> cases = {
        {true, "true"},
        {false, "false"},
        {int64_t{9007199254740993}, "9007199254740993"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {0.0, "0.0"},
        {-29.9, "-29.9"},
        {1e300, "1e+300"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {"", "\"\""},
        {"say \"hi\"\\\n\t\x01 ü", "\"say \\\"hi\\\"\\\\\\n\\t\\u0001 ü\""},
        {ConfigValue::dict(), "{}"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.to_text(), c.text);
        ConfigFile cfg;
        ASSERT_TRUE(cfg.set("s", "k", c.value));
        ConfigFile back;
        ASSERT_TRUE(back.parse(cfg.to_text()));
        EXPECT_EQ(*back.get("s", "k"), c.value);
    }
    // NaN differs from itself, so the equality check in the loop would fail for it. The default of
    // 0.0 makes a lost key fail here too.
    ConfigFile cfg;
    ASSERT_TRUE(cfg.set("s", "k", std::nan("")));
    ConfigFile back;
    ASSERT_TRUE(back.parse(cfg.to_text()));
    EXPECT_TRUE(std::isnan(back.get_real("s", "k", 0.0)));
}

TEST(ConfigFile, ReaderAcceptsDataOnly) {
    const char* bad[] = {
        "key = 1\n",                                // outside any section
        "[s]\nkey = Vector2(1, 2)\n",               // code, not data
        "[s]\nkey = OS.execute(\"rm\")\n",
        "[s]\nkey = 1 2\n",
        "[s]\nkey =\n",
        "[s]\nkey = \"open\n",
        "[s]\nkey = \"bad \\q escape\"\n",
        "[s]\nkey = {\"a\": 1\n",
        "[s]\nkey = {a: 1}\n",
        "[s]\nkey = 99999999999999999999\n",
        "[s]\nkey = 1.2.3\n",
        "[s]\nkey = \"\\ud800\"\n",
        "[s\nkey = 1\n",
        "[]\n",
        "[s]\njust words\n",
        "[s]\nbad key = 1\n",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        ConfigFile cfg;
        std::string error;
        EXPECT_FALSE(cfg.parse(text, &error));
        // In the entries that open with a good [s] header, not even that section may remain after
        // the refusal.
        EXPECT_TRUE(cfg.empty());
        // rfind with position 0 can match only at the start, so this is a test for the prefix
        // "line ".
        EXPECT_EQ(error.rfind("line ", 0), 0u);
    }
    std::string deep = "[s]\nk = " + std::string(100, '{');
    ConfigFile cfg;
    EXPECT_FALSE(cfg.parse(deep));
}

// Lenient reading keeps every well-formed line around a damaged one and names what it skipped.
TEST(ConfigFile, LenientReadingSkipsOnlyTheDamagedLines) {
    struct Case {
        const char* text;
        std::vector<std::string> kept;  // section/key, in order
        std::vector<ConfigProblem> skipped;
    };
    const Case cases[] = {
        {"[b]\na = 1\nbad = {\"type\": \nc = 3\n", {"b/a", "b/c"}, {{3, "missing value"}}},
        {"[b]\na = 1\njust words\nbad key = 2\nc = 3\n",
         {"b/a", "b/c"},
         {{3, "expected key = value"}, {4, "bad key name"}}},
        {"k = 1\n[b]\na = 1\n", {"b/a"}, {{1, "key outside of any section"}}},
        // Keys under a damaged header belong to no section we can name, until the next header.
        {"[b\na = 1\nc = 2\n[d]\ne = 3\n",
         {"d/e"},
         {{1, "section header without its closing ']'"},
          {2, "key under the damaged section header of line 1"},
          {3, "key under the damaged section header of line 1"}}},
        {"[b]\na = 1\n", {"b/a"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ConfigFile cfg;
        std::vector<ConfigProblem> skipped;
        // The result is true only if nothing was skipped; false still leaves the kept keys in cfg.
        EXPECT_EQ(cfg.parse_lenient(c.text, skipped), c.skipped.empty());
        std::vector<std::string> kept;
        for (const auto& section : cfg.sections())
            for (const auto& key : cfg.keys(section)) kept.push_back(section + "/" + key);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(skipped, c.skipped);
        // Strict reading takes the file whole or not at all, and names the first damaged line.
        ConfigFile strict;
        std::string error;
        EXPECT_EQ(strict.parse(c.text, &error), c.skipped.empty());
        if (!c.skipped.empty()) {
            EXPECT_EQ(error, "line " + std::to_string(c.skipped[0].line) + ": " + c.skipped[0].why);
        }
    }
}

TEST(ConfigFile, ReaderToleratesHarmlessVariations) {
    ConfigFile cfg;
    // Packs a byte order mark, a # comment, CRLF endings, padded header and key, a leading plus, a
    // trailing tab and a repeated section into one text. Strict parsing takes all or nothing, so
    // one variation refused fails the test here.
    ASSERT_TRUE(cfg.parse("\xEF\xBB\xBF# comment\r\n[ audio ]\r\n  master_db=+3\t\r\nmaster_db = -1.0\n[audio]\nx=\"\\u00e9\"\n"));
    EXPECT_EQ(cfg.sections(), std::vector<std::string>{"audio"});
    EXPECT_DOUBLE_EQ(cfg.get_real("audio", "master_db", 0.0), -1.0);  // the last repeat counts
    // The repeated header adds to the first [audio], and the repeated key replaces its value
    // without a second entry.
    EXPECT_EQ(cfg.keys("audio"), (std::vector<std::string>{"master_db", "x"}));
    EXPECT_EQ(cfg.get_text("audio", "x", ""), "\xC3\xA9");
}

TEST(ConfigFile, LoadTellsMissingUnreadableAndMalformedApart) {
    set_log_echo(false);
    TempDir dir("config_load");
    ConfigFile cfg;
    // Gives load something to clear: even when the file is missing, old entries must not pass for
    // loaded ones.
    cfg.set("left", "over", 1);
    EXPECT_EQ(cfg.load(dir.file("none.cfg")), ConfigFile::LoadStatus::Missing);
    EXPECT_TRUE(cfg.empty());
    // A folder exists but cannot be read as a file, which sets it apart from Missing.
    EXPECT_EQ(cfg.load(dir.path.string()), ConfigFile::LoadStatus::Unreadable);
    std::string path = dir.file("broken.cfg");
    ASSERT_TRUE(write_file_atomic(path, "[bindings]\ndash = {\"type\": \n"));
    std::string error;
    EXPECT_EQ(cfg.load(path, &error), ConfigFile::LoadStatus::Malformed);
    EXPECT_NE(error.find("line 2"), std::string::npos);
    // Loading never touches the file.
    std::string still;
    ASSERT_TRUE(read_file(path, still));
    EXPECT_EQ(still, "[bindings]\ndash = {\"type\": \n");
    set_log_echo(true);
}

// A ']' would end the section header early and a '=' would split the key in the wrong place, so
// set refuses such names and stores nothing.
TEST(ConfigFile, SetRefusesNamesThatCouldNotBeReadBack) {
    ConfigFile cfg;
    EXPECT_FALSE(cfg.set("", "k", 1));
    EXPECT_FALSE(cfg.set("a]b", "k", 1));
    EXPECT_FALSE(cfg.set("s", "has space", 1));
    EXPECT_FALSE(cfg.set("s", "k=v", 1));
    EXPECT_TRUE(cfg.empty());
    // Spaces are fine in a section name, though not in a key.
    EXPECT_TRUE(cfg.set("with space", "ui_next_weapon", 1));
    EXPECT_TRUE(cfg.erase("with space", "ui_next_weapon"));
    EXPECT_FALSE(cfg.erase("with space", "ui_next_weapon"));
    // Erasing the last key leaves the empty section behind, so there is still something to erase
    // here.
    EXPECT_TRUE(cfg.erase_section("with space"));
    EXPECT_TRUE(cfg.empty());
}
