// The run event dialog: a run event (shrine, chest, corridor encounter) shows its choices on the
// paused dialog frame; the chosen id goes back to the event once the
// dialog has closed and the world runs again. The dialog never judges a choice: costs,
// refusals and their messages belong to the event.
#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/SceneTree.h"
#include "engine/io/Resources.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "scenes/DialogHost.h"
#include "scenes/DialogRules.h"
#include "scenes/characters/HeldWeapon.h"
#include "scenes/characters/Player/Player.h"
#include "scenes/links/Player.h"
#include "scenes/rooms/variety/RunEventSource.h"

namespace game {

namespace {

constexpr float RUN_EVENT_BUTTON_HEIGHT = 30.0f;

// The fixed pictures of the choice icons, loaded with the scene.
constexpr std::array<const char*, 7> EVENT_ICON_PATHS = {
    "assets/sprites/variety/marker_alert.png",  "assets/sprites/variety/marker_coin.png",
    "assets/sprites/variety/marker_plus.png",   "assets/sprites/ui/brimol/minimap_icon_star_yellow.png",
    "assets/sprites/variety/brimol_rune_1.png", "assets/sprites/variety/brimol_rune_2.png",
    "assets/sprites/variety/brimol_rune_3.png",
};

eng::TextureRef load_if_present(const std::string& path) {
    return eng::resource_exists(path) ? eng::load_texture(path) : nullptr;
}

}  // namespace

void DialogHost::_ready() {
    event_icons_.clear();
    for (const char* path : EVENT_ICON_PATHS) event_icons_.emplace_back(path, load_if_present(path));
}

eng::TextureRef DialogHost::current_weapon_texture() const {
    Player* player = links::player(this);
    HeldWeapon* weapon = player ? player->current_weapon() : nullptr;
    return weapon ? weapon->get_texture() : nullptr;
}

eng::TextureRef DialogHost::run_event_choice_icon(const std::string& event_kind,
                                                  const std::string& choice_id) const {
    const ChoiceIcon icon = game::run_event_choice_icon(event_kind, choice_id);
    if (icon.current_weapon) return current_weapon_texture();
    if (!icon.path) return nullptr;
    for (const auto& [path, texture] : event_icons_)
        if (path == icon.path) return texture;
    return load_if_present(icon.path);  // pictures not loaded with the scene (the potion)
}

bool DialogHost::open_run_event(eng::Node* source) {
    if (!source || source->is_queued_for_deletion()) return false;
    auto* event = dynamic_cast<RunEventSource*>(source);
    if (!event) return false;
    std::optional<RunEventDefinition> definition = read_run_event_definition(event->get_event_definition());
    if (!definition) return false;
    const std::string kind = event->event_kind();

    eng::VBoxContainer* column = begin(definition->title, definition->subtitle);
    add_separator(column);
    // A list without a usable choice still gets a way out: a paused dialog must close.
    std::vector<DialogChoice> choices = usable_dialog_choices(std::move(definition->choices));
    eng::Button* first = nullptr;
    const eng::Ref<eng::Node> source_ref(source);
    for (const DialogChoice& choice : choices) {
        auto button = make_button(choice.text, choice.accent, RUN_EVENT_BUTTON_HEIGHT);
        button->set_name("Choice_" + choice.id);
        if (eng::TextureRef icon = run_event_choice_icon(kind, choice.id)) {
            button->set_icon(icon);
            button->set_text_alignment(eng::HAlign::Left);
        }
        auto* raw = static_cast<eng::Button*>(column->add_child(std::move(button)));
        raw->pressed.connect([this, source_ref, id = choice.id] { resolve_run_event(source_ref, id); },
                             this);
        if (!first) first = raw;
    }
    if (first) first->grab_focus();
    fit_panel();
    return true;
}

void DialogHost::resolve_run_event(eng::Ref<eng::Node> source, const std::string& choice_id) {
    close();
    eng::Node* node = source.get();
    auto* receiver = dynamic_cast<RunEventChoiceReceiver*>(node);
    eng::SceneTree* tree = get_tree();
    if (!receiver || !tree || node->is_queued_for_deletion()) return;  // the choice is dropped
    // At the end of the step, in the running world; skipped if the event is gone by then.
    tree->call_deferred([receiver, choice_id] { receiver->resolve_choice(choice_id); }, node);
}

}  // namespace game
