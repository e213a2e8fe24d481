#pragma once
// InventoryPage: what the run carries, shown and used while the game is paused.
//
//   Title, BackButton (hidden; the menu's top back button serves)
//   InventoryText        GOLD  n     KEYS  n     RELICS  n
//   Tabs                 WeaponsTab, UsablesTab, RelicsTab
//   InventoryBody
//     BagPanel / BagScroll / EntryGrid      40 x 40 slots, 4 a row
//     DetailsPanel / Details                ItemIcon and ItemTitle, ItemDescription (scrolling),
//                                           InventoryActionRow: ActionButton, MergeWeaponsButton
//
// The weapons tab lists the player's carried weapons (slot index = the player's inventory
// index), the usables tab the potions, materials and the silver key held, the relics tab the
// relics in pick order. A slot's press shows its details; the action button equips a weapon,
// drinks a potion or spends a material on the equipped weapon, and the merge button merges a
// weapon's copies into its next level. The tab and the selection last as long as the menu (one
// floor). Showing the page rebuilds the header and the grid; a held selection keeps the details
// it showed, except that a weapon selection whose slot no longer holds the same weapon is
// dropped, so that a stale slot index never equips another weapon.
#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/ui/BoxContainer.h"
#include "scenes/characters/Player/WeaponInventoryEntry.h"
#include "scenes/ui/pause/PauseRouter.h"

namespace eng {
class Button;
class GridContainer;
class Label;
class RichTextLabel;
class TextureRect;
}  // namespace eng

namespace game {

class InventoryPage : public eng::VBoxContainer {
public:
    static constexpr const char* NODE_NAME = "InventoryPage";
    static constexpr const char* TITLE = "Inventory";
    static constexpr float SLOT_SIZE = 40.0f;
    static constexpr float SLOT_ICON_INSET = 6.0f;  // a 28 x 28 picture
    static constexpr int SLOT_BADGE_FONT_SIZE = 6;
    static constexpr int GRID_COLUMNS = 4;
    static constexpr float GRID_GAP = 4.0f;
    static constexpr float TAB_WIDTH = 78.0f;
    static constexpr float TAB_HEIGHT = 20.0f;
    static constexpr float DETAILS_TEXT_MIN_HEIGHT = 68.0f;
    static constexpr float ACTION_ROW_HEIGHT = 20.0f;
    static constexpr float DETAILS_WHEEL_STEP = 24.0f;
    static constexpr int HEAL_AMOUNT = 25;
    static constexpr double BOOST_SECONDS = 10.0;
    static constexpr double HASTE_MULTIPLIER = 1.25;
    static constexpr int POWER_BONUS = 1;
    static constexpr const char* EMPTY_TITLE = "Select an item";
    static constexpr const char* EMPTY_TEXT = "Choose an item from the backpack to inspect it.";

    enum class Tab { Weapons, Usables, Relics };

    struct Selection {
        enum class Type { None, Weapon, Usable, Material, Key, Relic };
        Type type = Type::None;
        int index = -1;              // a weapon's slot
        bool equipped = false;       // the slot held the equipped weapon
        WeaponInventoryEntry entry;  // the weapon as the grid showed it
        std::string id;              // potion, material or relic id
    };

    // The layout, connected to its handlers.
    InventoryPage();

    // Once, with the menu's set-up: the merge button beside the action button, then the looks.
    void setup();
    // Each time the page is shown, and after a potion or material use: header, then the tab.
    void refresh();
    void refresh_header();
    void refresh_tab();

    // --- the handlers ---
    void on_tab(Tab tab);
    void on_action();
    void on_merge();
    void select_weapon(int index, const WeaponInventoryEntry& entry, bool equipped);
    void select_potion(const std::string& id, int count);
    void select_material(const std::string& id, int count);
    void select_key();
    void select_relic(const std::string& id);
    void clear_selection() { selection_ = {}; }

    Tab tab() const { return tab_; }
    const Selection& selection() const { return selection_; }

    // --- the parts ---
    eng::RichTextLabel* header() const;
    eng::Button* tab_button(Tab tab) const;
    eng::GridContainer* grid() const;
    eng::TextureRect* item_icon() const;
    eng::Label* item_title() const;
    eng::RichTextLabel* item_description() const;
    eng::Button* action_button() const;
    eng::Button* merge_button() const;
    // The wheel area the menu routes while the page shows: the details text.
    PauseRouter::WheelArea wheel_area() const;

private:
    void build_details(eng::Node* body);
    void setup_merge_button();
    void setup_polish();
    void populate_weapons();
    void populate_usables();
    void populate_relics();
    void add_empty_text(const char* text);
    eng::Button* add_slot(eng::TextureRef icon, bool selected, const std::string& badge,
                          std::string_view rarity, const std::string& tooltip);
    void show_empty_details();
    void share_action_row();
    void show_details(eng::TextureRef icon, const std::string& title, const std::string& text);
    void drop_stale_weapon_selection();
    void use_potion(const std::string& id);
    void use_material(const std::string& id);
    void tell_material_use(const std::string& message, eng::Color accent);

    Tab tab_ = Tab::Weapons;
    Selection selection_;
    eng::Color title_color_{};
};

}  // namespace game
