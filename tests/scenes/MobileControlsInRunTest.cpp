// The touch controls in the in-run scene of a touch device: added once, the pause button opening
// the pause menu with both sticks let go, the map button flipping the minimap, the skill label
// following the player's weapon, and the player moving by the left stick.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GameTestSupport.h"
#include "engine/input/Input.h"
#include "engine/os/OS.h"
#include "engine/render/CanvasLayer.h"
#include "engine/ui/Label.h"
#include "scenes/Game.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/ui/PauseMenu.h"
#include "src/ui/MobileControls.h"
#include "src/ui/TouchButton.h"

namespace {

using eng::InputEvent;
using eng::Vec2;
using game::MobileControls;

class MobileControlsInRunTest : public qvtest::GameSceneTest {
protected:
    // The feature is set before the scene starts, so that the scene finds itself on a touch device
    // when it decides about the controls. Gives null if no controls were added, which the tests
    // check first.
    MobileControls* start_touch_run() {
        eng::OS::get().set_feature("mobile", true);
        sd().start_new_slot(0);
        game = start();
        return tree->first_in_group_as<MobileControls>(MobileControls::GROUP);
    }
    // Uses finger 7, so a tap does not disturb fingers 0 and 1, which hold the sticks. No frame
    // runs here: the checks after a tap see what the events themselves did.
    void tap(MobileControls* c, const char* node) {
        const Vec2 at = c->button(node)->get_screen_rect().center();
        send(InputEvent::touch(7, true, at));
        send(InputEvent::touch(7, false, at));
    }
    // Has the same name as the namespace. In front of "::" the language ignores variables, so
    // game::Player still means the namespace.
    game::Game* game = nullptr;
};

TEST_F(MobileControlsInRunTest, ThePauseButtonLetsGoOfTheSticksAndOpensTheMenu) {
    MobileControls* c = start_touch_run();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->get_parent(), game);
    EXPECT_EQ(tree->group_size(MobileControls::GROUP), 1u);
    // Lands 30 to the right of the centre, so the stick is already pushed and the zero vector
    // checked later is a real change.
    send(InputEvent::touch(0, true, MobileControls::LEFT_STICK_CENTER + Vec2{30, 0}));
    send(InputEvent::touch(1, true, MobileControls::RIGHT_STICK_CENTER));
    // Without a running attack, the checks after the pause would pass even if nothing were let go.
    ASSERT_TRUE(c->is_attack_touch_active());

    tap(c, "PauseButton");
    auto* menu = game->get_node_as<game::PauseMenu>("PauseMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->is_visible());
    EXPECT_TRUE(tree->is_paused());
    // No release is sent for fingers 0 and 1, so opening the menu has to free both sticks itself;
    // -1 means that no finger holds one.
    EXPECT_EQ(c->left_finger(), -1);
    EXPECT_EQ(c->right_finger(), -1);
    EXPECT_EQ(c->get_move_vector(), Vec2{});
    // The attack action has to be released in the input state too, or it would still be held when
    // play resumes.
    EXPECT_FALSE(eng::Input::get().is_action_pressed("ui_attack"));
    // The menu's shade lies over the layer: a touch on the map button does not reach it.
    tap(c, "MapButton");
    EXPECT_FALSE(game->is_minimap_visible());
}

TEST_F(MobileControlsInRunTest, TheMapButtonFlipsTheMinimap) {
    MobileControls* c = start_touch_run();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(game->is_minimap_visible());
    // The second tap below has to undo the first, which shows a switch and not a button that
    // merely opens the map.
    tap(c, "MapButton");
    EXPECT_TRUE(game->is_minimap_visible());
    tap(c, "MapButton");
    EXPECT_FALSE(game->is_minimap_visible());
}

TEST_F(MobileControlsInRunTest, TheSkillLabelFollowsThePlayersWeapon) {
    MobileControls* c = start_touch_run();
    ASSERT_NE(c, nullptr);
    auto* player = game->get_node_as<game::Player>("Player");
    ASSERT_NE(player, nullptr);
    frames(20);  // past a refresh
    const std::string name = player->get_current_ability_name();
    // A weapon without an ability name gets the general word "Skill", so the label does not go
    // blank.
    EXPECT_EQ(c->ability_name()->get_text(), name.empty() ? "Skill" : name);
    game::TouchButton* skill = c->button("AbilityButton");
    const eng::TextureRef icon = player->get_current_ability_icon_texture();
    EXPECT_EQ(skill->get_icon(), icon);
    // The button shows the word only when there is no icon to draw.
    EXPECT_EQ(skill->get_text(), icon ? "" : "SKILL");
}

TEST_F(MobileControlsInRunTest, ThePlayerWalksWhereTheLeftStickPoints) {
    MobileControls* c = start_touch_run();
    ASSERT_NE(c, nullptr);
    auto* player = game->get_node_as<game::Player>("Player");
    ASSERT_NE(player, nullptr);
    const Vec2 from = player->get_global_position();
    // The touch starts at the centre, where the stick does not point anywhere yet. The push to the
    // right comes from the drag.
    send(InputEvent::touch(0, true, MobileControls::LEFT_STICK_CENTER));
    send(InputEvent::drag(0, MobileControls::LEFT_STICK_CENTER + Vec2{34, 0}));
    step(30);
    send(InputEvent::touch(0, false, MobileControls::LEFT_STICK_CENTER + Vec2{34, 0}));
    const Vec2 to = player->get_global_position();
    // A lower bound and not an exact distance, so the test does not depend on the player's precise
    // speed. The sideways limit below catches a stick vector that is not level.
    EXPECT_GT(to.x - from.x, 20.0f) << "moved right";
    EXPECT_LT(std::abs(to.y - from.y), 2.0f);
}

}  // namespace
