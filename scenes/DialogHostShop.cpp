// The merchant's shop: five fixed offers for gold on the paused dialog
// frame. The shop stays open between purchases; every purchase and refusal shows on its status
// line, and only "Leave merchant" closes it. Nothing limits how often an offer can be bought.
//
// An offer that could do nothing (a heal at full HP or in a room that blocks healing, an
// upgrade without a weapon or at the highest level) is refused before any gold is taken.
#include <string>

#include "engine/io/Resources.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Label.h"
#include "scenes/DialogHost.h"
#include "scenes/DialogRules.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/InRunScene.h"
#include "scenes/links/Player.h"
#include "scenes/ui/Theme.h"
#include "src/services/RelicTables.h"
#include "src/services/SaveJson.h"
#include "src/services/SavedData.h"

namespace game {

namespace {

constexpr float OFFER_BUTTON_HEIGHT = 32.0f;
constexpr float LEAVE_BUTTON_HEIGHT = 24.0f;
constexpr float OFFER_COLUMN_GAP = 6.0f;
// Half the content column less the gap, so both columns are equally wide.
constexpr float OFFER_BUTTON_MIN_WIDTH = (328.0f - OFFER_COLUMN_GAP) / 2.0f;

std::unique_ptr<eng::Label> shop_line(const std::string& name, const std::string& text, int size,
                                      eng::Color color) {
    auto label = std::make_unique<eng::Label>(name, text);
    label->set_font_size(size);
    label->set_font_color(color);
    label->set_horizontal_alignment(eng::HAlign::Center);
    label->set_mouse_filter(eng::MouseFilter::Ignore);
    return label;
}

std::string gold_line(int gold) {
    return "Gold  " + std::to_string(gold);
}

}  // namespace

std::string DialogHost::shop_gold_text() const {
    eng::Label* l = shop_gold_label_.get();
    return l ? l->get_text() : "";
}

std::string DialogHost::shop_status_text() const {
    eng::Label* l = shop_status_label_.get();
    return l ? l->get_text() : "";
}

void DialogHost::open_shop() {
    eng::VBoxContainer* column = begin("Wandering Merchant", "Supplies for the road ahead.");
    shop_gold_label_ = static_cast<eng::Label*>(
        column->add_child(shop_line("ShopGold", gold_line(SavedData::get().gold), 11, theme::TEXT_GOLD)));
    shop_status_label_ = static_cast<eng::Label*>(column->add_child(
        shop_line("ShopStatus", "Click an offer to buy. The shop stays open.", 8, theme::TEXT_HINT)));

    auto* grid = column->add_child_new<eng::GridContainer>("Offers");
    grid->set_columns(2);
    grid->set_h_separation(OFFER_COLUMN_GAP);
    grid->set_v_separation(5);
    grid->set_h_size_flags(eng::SizeFill);
    eng::Button* first = nullptr;
    for (const ShopOffer& offer : SHOP_OFFERS) {
        auto button = make_button(shop_button_text(offer), theme::SHOP_OFFER_ACCENT, OFFER_BUTTON_HEIGHT);
        button->set_name("Offer_" + std::string(offer.id));
        button->set_h_size_flags(eng::SizeExpandFill);
        button->set_custom_minimum_size({OFFER_BUTTON_MIN_WIDTH, OFFER_BUTTON_HEIGHT});
        button->set_text_alignment(eng::HAlign::Left);
        eng::TextureRef icon;
        if (offer.id == "upgrade")
            icon = current_weapon_texture();
        else if (eng::resource_exists(std::string(offer.icon)))
            icon = eng::load_texture(std::string(offer.icon));
        if (icon) button->set_icon(icon);
        auto* raw = static_cast<eng::Button*>(grid->add_child(std::move(button)));
        raw->pressed.connect(
            [this, id = std::string(offer.id), price = offer.price] { on_shop_buy(id, price); }, this);
        if (!first) first = raw;
    }

    auto leave = make_button("Leave merchant", theme::SHOP_LEAVE_ACCENT, LEAVE_BUTTON_HEIGHT);
    leave->set_name("LeaveMerchant");
    auto* leave_raw = static_cast<eng::Button*>(column->add_child(std::move(leave)));
    leave_raw->pressed.connect([this] { close(); }, this);
    if (first) first->grab_focus();
    fit_panel();
}

void DialogHost::set_shop_status(const std::string& message, bool success) {
    if (eng::Label* status = shop_status_label_.get()) {
        status->set_text(message);
        status->set_font_color(success ? theme::TEXT_SUCCESS : theme::TEXT_FAILURE);
    }
    if (eng::Label* gold = shop_gold_label_.get()) gold->set_text(gold_line(SavedData::get().gold));
}

void DialogHost::on_shop_buy(const std::string& offer_id, int price) {
    Player* player = links::player(this);
    if (!player) return;
    SavedData& record = SavedData::get();

    // Offers that would do nothing are refused before the price is taken.
    if (offer_id == "heal") {
        if (player->get_hp() >= player->max_hp) return set_shop_status(ALREADY_AT_FULL_HP, false);
        if (player->get_meta("no_healing", false).to_bool()) return set_shop_status(HEALING_IS_BLOCKED, false);
    }
    if (offer_id == "upgrade") {
        const std::string key = player->get_current_weapon_key();
        const std::string why = weapon_upgrade_refusal(key, key.empty() ? 0 : record.get_weapon_level(key));
        if (!why.empty()) return set_shop_status(why, false);
    }
    if (record.gold < price || !record.spend_gold(price)) return set_shop_status(NOT_ENOUGH_GOLD, false);

    // The price is paid. A refund puts it straight back: no gold bonus, not gold gained.
    auto refund = [&](const std::string& why) {
        record.gold += price;
        record.save_current_slot();
        set_shop_status(why, false);
    };
    std::string result;
    if (offer_id == "heal") {
        player->heal(SHOP_HEAL_AMOUNT);
        result = "+" + std::to_string(SHOP_HEAL_AMOUNT) + " HP";
    } else if (offer_id == "potion") {
        const std::string potion(POTION_IDS[eng::global_rng().pick_index(POTION_IDS.size())]);
        record.add_potion(potion);
        result = capitalize_id(potion) + " Potion";
    } else if (offer_id == "upgrade") {
        player->upgrade_current_weapon();
        result = "Weapon upgraded";
    } else if (offer_id == "key") {
        record.keys = savejson::sat_add(record.keys, 1);
        record.register_item_discovered("utility:silver_key", false);
        record.save_current_slot();
        result = "Silver Key";
    } else if (offer_id == "relic") {
        std::vector<std::string> candidates = record.get_general_relic_candidates();
        if (candidates.empty()) return refund("You already carry every general relic.");
        eng::global_rng().shuffle(candidates);
        if (!record.add_relic(candidates.front())) return refund("That offer is unavailable.");
        player->refresh_progression_effects(true);
        result = record.get_relic_name(candidates.front());
    } else {
        return refund("That offer is unavailable.");
    }
    set_shop_status("Bought: " + result, true);
    links::log_event(this, "Merchant: " + result);
}

}  // namespace game
