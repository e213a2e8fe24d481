// The boss reward: a choice of up to three relics for the defeated boss kind (its signature
// relic first when not yet carried), or its gold when no relic is left to offer.
#include "engine/io/Resources.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "scenes/DialogHost.h"
#include "scenes/DialogRules.h"
#include "scenes/FeedbackOverlay.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/ui/Theme.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

constexpr float RELIC_BUTTON_HEIGHT = 46.0f;
constexpr float RELIC_ICON_MARGIN = 7.0f;  // 46 - 2 x 7 = 32
constexpr double REWARD_BANNER_HOLD = 1.0;

std::string relic_icon_path(const std::string& relic_id) {
    return "assets/sprites/items/relics/" + relic_id + ".png";
}

}  // namespace

void DialogHost::open_boss_reward(const std::string& boss_kind) {
    SavedData& record = SavedData::get();
    const std::string signature = record.get_signature_relic_for_boss(boss_kind);
    const std::vector<std::string> candidates =
        boss_reward_candidates(signature, !signature.empty() && record.has_relic(signature),
                               record.get_general_relic_candidates(), eng::global_rng());

    if (candidates.empty()) {
        // Nothing left to offer: gold instead, and the game goes on without a dialog. The notice
        // names what the relics' gold bonus made of it.
        const int before = record.gold;
        record.add_gold(BOSS_REWARD_FALLBACK_GOLD);
        const int gained = record.gold - before;
        links::log_event(this, "Boss reward: +" + std::to_string(gained) + " Gold");
        links::show_banner(this, "BOSS REWARD  -  +" + std::to_string(gained) + " GOLD", theme::BANNER_BOSS_GOLD,
                           REWARD_BANNER_HOLD);
        return;
    }

    eng::VBoxContainer* column = begin("Choose your reward", "One relic. One permanent change for this run.");
    add_separator(column);
    eng::Button* first = nullptr;
    for (const std::string& relic_id : candidates) {
        const std::string description = record.get_relic_description(relic_id);
        auto button = make_button(record.get_relic_name(relic_id) + "\n" + description, theme::BOSS_REWARD_ACCENT,
                                  RELIC_BUTTON_HEIGHT);
        button->set_name("Relic_" + relic_id);
        button->set_text_alignment(eng::HAlign::Left);
        button->set_tooltip_text(description);
        if (const std::string icon = relic_icon_path(relic_id); eng::resource_exists(icon)) {
            button->set_icon(eng::load_texture(icon));
            button->set_expand_icon(true);
            // The icon fills the button's height at a whole multiple of its 16 px, so it stays crisp.
            for (int state = 0; state < eng::kButtonStateCount; ++state) {
                eng::StyleBox box = button->get_style(eng::ButtonState(state));
                box.content_margin[eng::SideTop] = box.content_margin[eng::SideBottom] = RELIC_ICON_MARGIN;
                button->set_style(eng::ButtonState(state), box);
            }
        }
        auto* raw = static_cast<eng::Button*>(column->add_child(std::move(button)));
        raw->pressed.connect([this, relic_id] { on_relic_selected(relic_id); }, this);
        if (!first) first = raw;
    }
    if (first) first->grab_focus();
    fit_panel();
}

void DialogHost::on_relic_selected(const std::string& relic_id) {
    SavedData& record = SavedData::get();
    if (!record.add_relic(relic_id)) return;  // the dialog stays
    if (Player* player = links::player(this)) player->refresh_progression_effects(true);
    const std::string name = record.get_relic_name(relic_id);
    links::log_event(this, "Relic chosen: " + name);
    close();
    links::show_banner(this, "RELIC  -  " + FeedbackOverlay::banner_case(name), theme::BANNER_RELIC,
                       REWARD_BANNER_HOLD);
}

}  // namespace game
