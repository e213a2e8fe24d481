// What the title screen shows of the player's files under faults: newer and damaged slots,
// repaired ones, and a change of the bindings that could not be stored.
#include <gtest/gtest.h>

#include <filesystem>

#include "MainMenuTestSupport.h"

using game::InputBindings;
using game::SavedData;

namespace {

class TitleFiles : public qvtest::MainMenuTest {
protected:
    void write_slot(int slot, const std::string& text) {
        std::filesystem::create_directories(SavedData::save_dir());
        ASSERT_TRUE(eng::write_file_atomic(SavedData::slot_path(slot), text));
    }
    std::string slot_text(int slot) {
        std::string text;
        eng::read_file(SavedData::slot_path(slot), text);
        return text;
    }
    eng::Label* action_status() const {
        return menu_->get_node_as<eng::Label>("SlotActionPopup/Panel/Margin/Column/Status");
    }
    eng::Label* controls_status() const {
        return menu_->get_node_as<eng::Label>("ControlsPopup/Panel/Margin/Column/Status");
    }
    void open_slot(int slot) {
        click(main_start());
        click(slot_button(slot));
    }
};

}  // namespace

// Each kind of slot file, as the slot list, the slot actions and Start show it. Nothing the
// screen does rewrites a file it cannot load.
TEST_F(TitleFiles, EachKindOfSlotFileShowsAndStartsAsItShould) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* listed;
        const char* title;
        bool deletable;
        const char* refused;  // null: the run starts
    };
    const Case cases[] = {
        {"a newer version's save", [&] { write_slot(1, R"({"version": 7, "num_floor": 9, "pets": 2})"); },
         "Slot 2   Newer save", "Slot 2  -  Newer save", true, "Slot 2 was saved by a newer version of the game"},
        {"a damaged save", [&] { write_slot(1, "{\"gold\": 5"); }, "Slot 2   Damaged save", "Slot 2  -  Damaged save",
         true, "Could not load save slot 2"},
        {"a folder in the file's place",
         [&] { std::filesystem::create_directories(SavedData::slot_path(1) + "/inside"); }, "Slot 2   Damaged save",
         "Slot 2  -  Damaged save", false, "Could not load save slot 2"},
        {"a save the reader repairs", [&] { write_slot(1, R"({"version": 6, "num_floor": "7", "gold": 4})"); },
         "Slot 2   Floor 1   HP 100   Gold 4   Relics 0", "Slot 2  -  Floor 1  -  HP 100  -  Gold 4", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(SavedData::save_dir());
        SavedData::reset_instance();
        c.make();
        const std::string before = slot_text(1);
        enter();
        click(main_start());
        EXPECT_EQ(slot_button(1)->get_text(), c.listed);
        click(slot_button(1));
        EXPECT_EQ(action_title()->get_text(), c.title);
        EXPECT_EQ(action_delete()->is_disabled(), !c.deletable);
        click(action_start());
        EXPECT_EQ(menu_->is_starting(), c.refused == nullptr);
        if (c.refused) {
            EXPECT_TRUE(action_status()->is_visible());
            EXPECT_EQ(action_status()->get_text(), c.refused);
            EXPECT_EQ(slot_text(1), before);
        }
    }
}

TEST_F(TitleFiles, ANewerSaveCanBeDeleted) {
    write_slot(3, R"({"version": 12})");
    enter();
    open_slot(3);
    click(action_delete());
    EXPECT_FALSE(SavedData::get().slot_exists(3));
    EXPECT_EQ(slot_button(3)->get_text(), "Slot 4   New Run");
}

// While the last change of the bindings could not be stored, the controls list says so; the
// next change that is stored takes the line away.
TEST_F(TitleFiles, AChangeOfTheBindingsThatWasNotStoredIsTold) {
    enter();
    click(main_controls());
    EXPECT_FALSE(controls_status()->is_visible());
    eng::set_write_failure_hook([](eng::WriteStep step, const std::string&) {
        return step == eng::WriteStep::Write ? std::string("no space left") : std::string();
    });
    click(menu_->binding_button("dash"));
    key(eng::Key::F);
    EXPECT_EQ(menu_->binding_button("dash")->get_text(), "F");  // in force all the same
    EXPECT_TRUE(controls_status()->is_visible());
    EXPECT_EQ(controls_status()->get_text(), "The change was not stored: no space left");
    click(controls_back());
    click(main_controls());
    EXPECT_TRUE(controls_status()->is_visible());  // still not stored

    eng::set_write_failure_hook(nullptr);
    click(menu_->binding_button("dash"));
    key(eng::Key::G);
    EXPECT_FALSE(controls_status()->is_visible());

    // A reset that cannot remove the file: the defaults are in force, the old file would return.
    std::filesystem::remove(InputBindings::config_path());
    std::filesystem::create_directories(InputBindings::config_path() + "/inside");
    click(controls_reset());
    EXPECT_EQ(menu_->binding_button("dash")->get_text(), "Space");
    EXPECT_EQ(controls_status()->get_text(), "The change was not stored: is a folder");
}

// Leaving a run saves it on the way to the title: while that last save failed, the title says
// so under its menu (the in-run line that told it left with the run).
TEST_F(TitleFiles, ARunWhoseLastSaveFailedIsToldUnderTheMenu) {
    auto& sd = SavedData::get();
    sd.start_new_slot(0);
    sd.set_slot_writer([](const std::string&, const std::string&, std::string& why) {
        why = "no space left";
        return false;
    });
    sd.save_current_slot();
    enter();
    auto* status = menu_->get_node_as<eng::Label>("MainPanel/SaveStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->is_visible());
    EXPECT_EQ(status->get_text(), "Could not save the run: no space left");

    sd.set_slot_writer(nullptr);
    sd.save_current_slot();
    enter();
    EXPECT_FALSE(menu_->get_node_as<eng::Label>("MainPanel/SaveStatus")->is_visible());
}
