/*
 * Builds the backdrop's nodes once, in the constructor. The order of the add_child calls is the
 * drawing order, so moving one changes what covers what.
 */
#include "scenes/MainMenuBackdrop.h"

#include "engine/render/CachedGroup2D.h"
#include "scenes/MainMenuBackdropStill.h"
#include "scenes/MainMenuFlames.h"

namespace game {

MainMenuBackdrop::MainMenuBackdrop() : Node2D("Backdrop") {
    auto* stone = add_child_new<eng::CachedGroup2D>("Stone");
    stone->add_child(std::make_unique<MainMenuBackdropStill>(MainMenuBackdropStill::Part::Stone));
    // The glows under the torches, then the torches and embers over them.
    eng::CachedGroup2D* glows[MainMenuFlames::kTorchCount];
    for (int i = 0; i < MainMenuFlames::kTorchCount; ++i) {
        glows[i] = add_child_new<eng::CachedGroup2D>(i == 0 ? "GlowLeft" : "GlowRight");
        // The glow is drawn around its own origin, so the group is told which area that drawing
        // covers.
        glows[i]->set_area(MainMenuBackdropStill::glow_area());
        glows[i]->add_child(std::make_unique<MainMenuBackdropStill>(MainMenuBackdropStill::Part::Glow));
    }
    auto* flames = static_cast<MainMenuFlames*>(add_child(std::make_unique<MainMenuFlames>()));
    // The flames are added after the glows so as to draw over them, and so receive them only now,
    // torch i getting glow i.
    for (int i = 0; i < MainMenuFlames::kTorchCount; ++i) flames->set_glow(i, glows[i]);
    auto* vignette = add_child_new<eng::CachedGroup2D>("Vignette");
    vignette->add_child(std::make_unique<MainMenuBackdropStill>(MainMenuBackdropStill::Part::Vignette));
}

}  // namespace game
