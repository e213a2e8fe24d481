/*
 * Turns an incoming hit into HP loss: the units are converted, affinities and the magic shield
 * adjust or block the amount, and the owner then takes what is left. Feedback is issued along the
 * way, held back by two cooldowns that advance() must count down. Popups are placed in the scene
 * and remove themselves when their fade ends.
 */
#include "scenes/characters/Enemies/Base/EnemyIntake.h"

#include <algorithm>

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/ui/Label.h"
#include "scenes/characters/Damage.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/links/InRunScene.h"
#include "src/services/SavedData.h"

namespace game {

namespace {
constexpr eng::Vec2 kPopupOffset{-26.0f, -30.0f};
constexpr eng::Vec2 kPopupSize{52.0f, 12.0f};
constexpr int kPopupZ = 150;
constexpr int kPopupFont = 9;
constexpr float kPopupStartScale = 1.18f;
constexpr float kPopupRise = 9.0f;
constexpr double kPopupRiseSeconds = 0.38;
constexpr double kPopupSettleSeconds = 0.12;
constexpr double kPopupFadeDelay = 0.08;
constexpr double kPopupFadeSeconds = 0.38;
}  // namespace

int EnemyIntake::take(HitKind hit, int units, eng::Vec2 dir, int force, const std::string& element) {
    SavedData::get().register_enemy_discovered(owner_.kind());
    const int hp = units_to_hp(units);
    // The shield is passed as up only for magic hits, so the other kinds are resolved as if it
    // were down.
    const AffinityOutcome o =
        apply_affinities(hit, owner_.kind(), owner_.elite.modifier, element, shield_up() && hit == HitKind::Magic, hp);
    // Shield flash and popups come before the blocked return, so a hit that removes nothing still
    // shows why.
    if (o.shield_hit) shield_hit();
    for (const AffinityRow* row : o.popups)
        if (row) show_affinity_feedback(std::string(row->popup), row->colour);
    if (o.blocked) return 0;
    const int removed = owner_.take_hp_damage(o.hp, dir, force);
    if (hit == HitKind::Melee && removed > 0)
        links::hit_stop(&owner_, o.hp >= HEAVY_HIT_HP ? HEAVY_HIT_STOP : LIGHT_HIT_STOP, HIT_STOP_SCALE);
    return removed;
}

void EnemyIntake::shield_hit() {
    if (shield_hit_feedback_cd > 0.0) return;
    shield_hit_feedback_cd = SHIELD_FLASH_COOLDOWN;
    owner_.look.spawn_spell_vfx("lightning_strike", 0.42);
    owner_.queue_redraw();
}

void EnemyIntake::activate_golem_magic_shield(double duration) {
    // Takes the longer time instead of adding: with 3 s left, a new 2 s shield leaves 3 s.
    golem_magic_shield_time = std::max(golem_magic_shield_time, duration);
    owner_.look.spawn_spell_vfx("lightning_strike", 0.72);
    show_affinity_feedback(SHIELD_TITLE, SHIELD_COLOUR);
    links::show_boss_phase(&owner_, SHIELD_TITLE, SHIELD_SUBTITLE);
    owner_.queue_redraw();
}

// Only the feedback cooldowns run down here; golem_magic_shield_time is left untouched.
void EnemyIntake::advance(double delta) {
    shield_hit_feedback_cd = std::max(0.0, shield_hit_feedback_cd - delta);
    affinity_feedback_cd = std::max(0.0, affinity_feedback_cd - delta);
}

void EnemyIntake::show_affinity_feedback(const std::string& text, eng::Color colour) {
    if (!owner_._is_boss_kind() || affinity_feedback_cd > 0.0) return;
    eng::SceneTree* tree = owner_.get_tree();
    // Tested before the cooldown is set, so a popup that cannot be placed does not hold back the
    // next one.
    if (!tree || !tree->current_scene()) return;
    affinity_feedback_cd = POPUP_COOLDOWN;

    auto label = std::make_unique<eng::Label>("AffinityPopup", text);
    label->set_position(owner_.get_global_position() + kPopupOffset);
    label->set_size(kPopupSize);
    label->set_pivot_offset(kPopupSize * 0.5f);  // it grows and settles about its centre
    label->set_horizontal_alignment(eng::HAlign::Center);
    label->set_vertical_alignment(eng::VAlign::Center);
    label->set_mouse_filter(eng::MouseFilter::Ignore);
    label->z_index = kPopupZ;
    label->set_font_size(kPopupFont);
    label->set_font_color(colour);
    label->set_shadow_color({0, 0, 0, 0.95f});
    label->set_scale({kPopupStartScale, kPopupStartScale});
    // Added to the scene and not to the boss, so the popup stays where the hit landed while the
    // boss moves on.
    auto* l = static_cast<eng::Label*>(links::add_to_scene(&owner_, std::move(label)));

    eng::Tween* t = tree->create_tween(l);
    t->set_parallel(true);
    // Read back after the label has joined the scene, so the rise starts from the position it has
    // there.
    const eng::Vec2 start = l->get_position();
    t->tween_property_from<eng::Vec2>(l, [l](eng::Vec2 p) { l->set_position(p); }, start,
                                      start + eng::Vec2{0, -kPopupRise}, kPopupRiseSeconds);
    t->tween_property_from<eng::Vec2>(l, [l](eng::Vec2 s) { l->set_scale(s); },
                                      {kPopupStartScale, kPopupStartScale}, {1, 1}, kPopupSettleSeconds)
        .ease(eng::Ease::BackOut);
    // The fade runs beside them after its delay, and the label goes when it ends (0.46 s).
    eng::Tween* fade = tree->create_tween(l);
    // A tween of its own, because t runs its steps side by side and this one needs delay, fade and
    // removal in sequence.
    fade->tween_interval(kPopupFadeDelay);
    fade->tween_property_from<float>(l, [l](float a) { l->modulate.a = a; }, 1.0f, 0.0f, kPopupFadeSeconds);
    fade->tween_callback([l] { l->queue_free(); });
}

}  // namespace game
