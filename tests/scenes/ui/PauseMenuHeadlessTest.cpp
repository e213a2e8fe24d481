// The pause menu in the real game on the headless runner: from the title screen into a run, the
// settings page's volume slider, two cancels back into the run, and Quit to Title; then a second
// run of the game on the same folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/io/ConfigFile.h"
#include "support/ChildProcess.h"

namespace {

constexpr const char* INTO_THE_RUN =
    "frames 30\nclick-text Start\nframes 10\nclick-text %SLOT%\nframes 10\nclick-text Start\nframes 90\n";

std::string into_the_run(const std::string& slot_text) {
    std::string s = INTO_THE_RUN;
    s.replace(s.find("%SLOT%"), 6, slot_text);
    return s;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(PauseMenuHeadless, TheVolumeSetOnTheSettingsPageOutlastsTheGameAndQuitToTitleKeepsTheFloor) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qv_pause_headless_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    // The volume slider spans the settings page's width at y 113..123 (logical pixels).
    const std::string first = into_the_run("Slot 1   New Run") +
                              "key Escape\nframes 2\ntexts\nclick-text Settings\nframes 2\ntexts\n"
                              "click 55 118\nframes 2\nkey Escape\nframes 2\nkey Escape\nframes 2\ntexts\n";
    const qvtest::ChildRun run1 = qvtest::run_headless_game(dir, first, "", qvtest::ChildErrors::Drop);
    ASSERT_EQ(run1.status, 0) << run1.out;
    EXPECT_NE(run1.out.find("PAUSED\t"), std::string::npos) << run1.out;
    EXPECT_NE(run1.out.find("Floor 1  -  0 Gold  -  0 Relics  -  100 HP\t"), std::string::npos) << run1.out;
    for (const char* caption :
         {"Resume", "Inventory", "Statistics", "Field Guide", "Settings", "Quit to Title"})
        EXPECT_NE(run1.out.find(std::string(caption) + "\t"), std::string::npos) << caption;
    EXPECT_NE(run1.out.find("←\t"), std::string::npos) << "the settings page with the top back button";
    EXPECT_NE(run1.out.find("Changes save automatically.\t"), std::string::npos);
    // Three looks: the main page, the settings page, then (after two cancels) the run alone.
    EXPECT_EQ(count(run1.out, "PAUSED\t"), 1u);
    EXPECT_EQ(count(run1.out, "Changes save automatically.\t"), 1u);
    EXPECT_EQ(count(run1.out, "Hunt  -  Kills  0/7\t"), 3u);

    eng::ConfigFile cfg;
    ASSERT_EQ(cfg.load((dir / "data" / "quorvane_settings.cfg").string()), eng::ConfigFile::LoadStatus::Ok);
    EXPECT_DOUBLE_EQ(cfg.get_real("audio", "master_db", 0), -30.0);

    // A second game on the same folder: showing the settings page writes nothing; Quit to Title
    // saves and the slot still reads floor 1.
    const std::string second = into_the_run("Slot 1   Floor 1   HP 100   Gold 0   Relics 0") +
                               "key Escape\nframes 2\nclick-text Settings\nframes 2\nkey Escape\nframes 2\n"
                               "click-text Quit to Title\nframes 90\nclick-text Start\nframes 10\ntexts\n";
    const qvtest::ChildRun run2 = qvtest::run_headless_game(dir, second, "", qvtest::ChildErrors::Drop);
    ASSERT_EQ(run2.status, 0) << run2.out;
    EXPECT_NE(run2.out.find("Slot 1   Floor 1   HP 100   Gold 0   Relics 0\t"), std::string::npos)
        << run2.out;
    ASSERT_EQ(cfg.load((dir / "data" / "quorvane_settings.cfg").string()), eng::ConfigFile::LoadStatus::Ok);
    EXPECT_DOUBLE_EQ(cfg.get_real("audio", "master_db", 0), -30.0) << "showing the page wrote nothing new";
    fs::remove_all(dir);
}

// A run under way (a fresh one starts at full health) with gold, potions, a key, two relics and
// a second weapon kind of two copies: the inventory's header, a potion drunk, the crossbow
// merged and then equipped.
TEST(PauseMenuHeadless, TheInventoryShowsTheRunAndActsOnIt) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qv_pause_inventory_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / "quorvane_saves");
    {
        std::ofstream slot(dir / "data" / "quorvane_saves" / "slot_1.json");
        slot << R"({"version": 6, "num_floor": 1, "floor_seed": 12345, "hp": 60, "gold": 12, "keys": 1,
                  "potion_counts": {"health": 2, "haste": 0, "power": 0},
                  "material_counts": {"upgrade_powder": 1, "runic_catalyst": 0},
                  "relic_ids": ["iron_edge", "warlord_emblem"],
                  "weapon_paths": ["scenes/weapons/ranged/Crossbow"],
                  "weapon_levels": {"Sword": 1, "Crossbow": 1}, "weapon_copies": {"Sword": 1, "Crossbow": 2},
                  "weapon_traits": {"Sword": "standard", "Crossbow": "keen"}, "equipped_weapon_index": 0,
                  "run_rooms": 3})";
    }
    const std::string script =
        into_the_run("Slot 1   Floor 1   HP 60   Gold 12   Relics 2") +
        "key Escape\nframes 2\nclick-text Inventory\nframes 2\ntexts\n"
        "click-text Usables\nframes 2\nclick-text x2\nframes 2\nclick-text Use\nframes 2\n"
        "texts\nclick-text Weapons\nframes 2\nclick-text x2\nframes 2\ntexts\n"
        "click-text Merge → Lv.2\nframes 2\nclick 122 109\nframes 2\ntexts\n"
        "click-text Equip\nframes 2\ntexts\nkey Escape\nframes 2\ntexts\n";
    const qvtest::ChildRun run = qvtest::run_headless_game(dir, script, "", qvtest::ChildErrors::Drop);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("GOLD  12     KEYS  1     RELICS  2\t"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Same level  ·  Trait Rare vs Common"), std::string::npos);
    EXPECT_NE(run.out.find("Crossbow\\nLevel 2\t"), std::string::npos) << "merged";
    EXPECT_NE(run.out.find("Merge progress: 1 / 2 copies"), std::string::npos);
    // The summary on the main page still reads the HP of the opening: the menu was not reopened.
    EXPECT_NE(run.out.find("Floor 1  -  12 Gold  -  2 Relics  -  60 HP\t"), std::string::npos);
    std::ifstream in(dir / "data" / "quorvane_saves" / "slot_1.json");
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("\"hp\": 85"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"equipped_weapon_index\": 1"), std::string::npos) << saved;
    fs::remove_all(dir);
}

// A run that has killed a slime and a boss, met a blue slime and found one codex page: the field
// guide's entries and notes, the codex button's count, the page read and the count gone, and the
// read mark in the slot.
TEST(PauseMenuHeadless, TheFieldGuideAndTheCodexShowWhatTheRunFound) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qv_pause_guide_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / "quorvane_saves");
    {
        std::ofstream slot(dir / "data" / "quorvane_saves" / "slot_1.json");
        slot << R"({"version": 6, "num_floor": 1, "floor_seed": 12345, "hp": 100, "gold": 0,
                  "enemy_kill_counts": {"slime": 1, "cyclops_boss": 1},
                  "enemy_discovered": {"blue_slime": true},
                  "lore_pages": ["mimics"], "lore_unread": ["mimics"]})";
    }
    const std::string script = into_the_run("Slot 1   Floor 1   HP 100   Gold 0   Relics 0") +
                               "key Escape\nframes 2\nclick-text Field Guide\nframes 2\ntexts\n"
                               "click-text Blue Slime\nframes 2\ntexts\n"
                               "click-text Codex  -  1 NEW\nframes 2\ntexts\n"
                               "key Escape\nframes 2\nclick-text Field Guide\nframes 2\ntexts\n";
    const qvtest::ChildRun run = qvtest::run_headless_game(dir, script, "", qvtest::ChildErrors::Drop);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("Discovered 3 / 63  •  select an enemy for notes\t"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Slime\\nSeen  ✓   Kills  1   Drops  Gold - rare potion\\n\\n"), std::string::npos);
    EXPECT_NE(run.out.find("COMBAT NOTES\\n"), std::string::npos);
    EXPECT_NE(run.out.find("Blue Slime\\nSeen  ✓   Kills  0   Drops  Gold - rare potion\\n\\n"), std::string::npos);
    EXPECT_NE(run.out.find("Defeat this enemy once to reveal combat notes, weaknesses and resistances.\t"),
              std::string::npos);
    EXPECT_EQ(count(run.out, "Codex  -  1 NEW\t"), 2u) << "on the guide, twice";
    EXPECT_NE(run.out.find("False Treasure\\nDUNGEON NOTES\\n\\n"), std::string::npos);
    EXPECT_NE(run.out.find("Codex\t26 233"), std::string::npos) << "the count gone on the guide's button";
    std::ifstream in(dir / "data" / "quorvane_saves" / "slot_1.json");
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("\"lore_unread\": []"), std::string::npos) << saved;
    fs::remove_all(dir);
}

}  // namespace
