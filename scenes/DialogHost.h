#pragma once
// DialogHost: the in-run scene's paused dialogs, a part of `Game` that it adds when ready (node
// "DialogHost"). One dialog at a time lives on its own layer "ModalLayer" (draw order 120, run
// only while paused) under the host: a pointer router, a full-screen shade and a titled panel
// whose content column the dialog fills. Opening a dialog holds the scene's pause (PauseOwner);
// closing it lets go, and the world runs again unless the pause menu still holds it.
//
// Sections: the frame (DialogHost.cpp); the run event dialog (DialogHostRunEvent.cpp); the
// boss reward (DialogHostBossReward.cpp); the merchant's shop (DialogHostShop.cpp); the run-over
// dialog (DialogHostRunOver.cpp). The dialogs' tables and reading rules are in DialogRules.h.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "scenes/ui/Theme.h"

namespace eng {
class Button;
class CanvasLayer;
class Label;
class VBoxContainer;
}  // namespace eng

namespace game {

class DialogHost : public eng::Node {
public:
    static constexpr const char* NODE_NAME = "DialogHost";
    static constexpr int LAYER = 120;
    static constexpr const char* MAIN_MENU_SCENE = "scenes/MainMenu";

    DialogHost();
    ~DialogHost() override;

    // --- the frame ---
    // Closes any open dialog, pauses, builds the frame and gives the content column.
    eng::VBoxContainer* begin(const std::string& title, const std::string& subtitle);
    // Frees the open dialog (at the end of the step) and lets the tree run again.
    void close();
    // A dialog button (not yet added anywhere), bound to the interface sounds.
    std::unique_ptr<eng::Button> make_button(const std::string& text,
                                             eng::Color accent = theme::ACCENT, float height = 28.0f);
    // Grows the open dialog's panel, about the screen's centre, to hold what was added to it.
    void fit_panel();
    // A thin line across the column, under the subtitle.
    void add_separator(eng::VBoxContainer* column);
    bool is_open() const;
    // The open dialog's layer, or null.
    eng::CanvasLayer* layer() const;

    // --- the dialogs ---
    // The choice dialog of a run event (a node answering RunEventSource); the chosen id goes back
    // to its resolve_choice after the dialog has closed, deferred to the step's end. False, and
    // nothing shown, for a node that is not a run event or an unreadable definition.
    bool open_run_event(eng::Node* source);
    // A choice of relics for a defeated boss kind, or its gold when none is left to offer.
    void open_boss_reward(const std::string& boss_kind);
    // The merchant's shop: five offers for gold; stays open until "Leave merchant".
    void open_shop();
    // Ends the run once: takes the summary, deletes the save slot and shows the run-over dialog.
    void open_run_over();
    bool is_run_over() const { return summary_open_; }
    // The open shop's gold and status lines ("" when no shop is open).
    std::string shop_gold_text() const;
    std::string shop_status_text() const;

    void _ready() override;

private:
    // run events
    eng::TextureRef run_event_choice_icon(const std::string& event_kind, const std::string& choice_id) const;
    void resolve_run_event(eng::Ref<eng::Node> source, const std::string& choice_id);
    eng::TextureRef current_weapon_texture() const;
    // boss reward
    void on_relic_selected(const std::string& relic_id);
    // shop
    void on_shop_buy(const std::string& offer_id, int price);
    void set_shop_status(const std::string& message, bool success);
    // run over
    void return_to_main_menu();

    eng::NodeRef<eng::CanvasLayer> layer_;
    eng::NodeRef<eng::Label> shop_gold_label_, shop_status_label_;
    bool summary_open_ = false;
    // The run events' fixed choice icons, by path, loaded with the scene.
    std::vector<std::pair<std::string, eng::TextureRef>> event_icons_;
};

}  // namespace game
