/*
 * Turns numbered picture files into animation sets, shares them between enemies by visual folder,
 * and drives the enemy's sprite. At set-up the shared set goes onto the sprite first and the rest
 * pose is read after it; the stone squash later starts from and returns to that pose. Each guard
 * call then repairs visibility, draw order, animation name and frame index, changing to the goblin
 * set when the sprite has nothing to draw. Idle and move go through the owner's state machine,
 * which also blocks them while the enemy is hurt or dead.
 */
#include "scenes/characters/Enemies/Base/EnemyLook.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/io/Resources.h"
#include "engine/render/AnimatedSprite2D.h"
#include "scenes/characters/Enemies/Base/EnemyArchetypes.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"
#include "scenes/characters/Enemies/Base/EnemyFSM.h"
#include "scenes/links/InRunScene.h"

namespace game {

namespace {

// The lowest draw order the guard accepts for enemy and sprite; a higher z_index is kept.
constexpr int kMinZ = 10;

// Lifts alpha to 1 and leaves red, green and blue alone, so a colour tint survives the guard.
void raise_alpha(eng::Color& c) {
    if (c.a < 1.0f) c.a = 1.0f;
}

// The picture files of one enemy folder, listed once per frame set: every existence test is a
// look-up here, not a file-system query.
class FolderFiles {
public:
    explicit FolderFiles(std::string_view folder)
        : folder_(folder), names_(eng::list_resource_images("assets/sprites/enemies/" + std::string(folder))) {}
    // Takes the name from frame_path and cuts off the directories, so the naming pattern lives in
    // one place. The binary search needs names_ to stay sorted.
    bool has(std::string_view source, int number) const {
        const std::string path = EnemyLook::frame_path(folder_, source, number);
        const std::string name = path.substr(path.find_last_of('/') + 1);
        return std::binary_search(names_.begin(), names_.end(), name);
    }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::vector<std::string> names_;  // sorted
};

// Tests number 00 alone: a folder without idle_00.png but with wake_00.png gives "wake" for idle,
// even if idle_01.png exists.
std::string first_source(const FolderFiles& files, const EnemyAnimationSpec& spec) {
    for (std::string_view source : spec.sources) {
        // A spec with fewer than four sources is padded with empty views, so the first empty one
        // means there is nothing more to try.
        if (source.empty()) break;
        if (files.has(source, 0)) return std::string(source);
    }
    return {};
}

void add_animation(eng::SpriteFrames& frames, const FolderFiles& files, const EnemyAnimationSpec& spec) {
    const std::string source = first_source(files, spec);
    if (source.empty()) return;
    const std::string name(spec.name);
    frames.add_animation(name);
    frames.set_animation_loop(name, spec.loops);
    frames.set_animation_speed(name, spec.fps);
    // A gap ends the sequence: files 00, 01 and 03 give two frames. The limit stops at number 15
    // even if the folder holds more.
    for (int n = 0; n < ENEMY_MAX_FRAMES && files.has(source, n); ++n)
        if (eng::TextureRef t = eng::load_texture(EnemyLook::frame_path(files.folder(), source, n)))
            frames.add_frame(name, t);  // a file that is no picture is skipped
    // When no picture loaded, the empty animation is taken out again, so has_animation stays false
    // for it and a set with no pictures counts zero animations, which is what triggers the goblin
    // fallback.
    if (frames.get_frame_count(name) == 0) frames.remove_animation(name);
}

}  // namespace

std::string EnemyLook::frame_path(std::string_view folder, std::string_view source, int number) {
    char digits[8];
    // Pads to two digits, so 7 becomes "07"; the folder listing is matched against exactly this
    // form.
    std::snprintf(digits, sizeof digits, "%02d", number);
    std::string p = "assets/sprites/enemies/";
    p.append(folder).append("/").append(source).append("_").append(digits).append(".png");
    return p;
}

std::string EnemyLook::find_animation_source(std::string_view kind, const EnemyAnimationSpec& spec) {
    return first_source(FolderFiles(visual_kind(kind)), spec);
}

// One folder listing serves every spec, so the directory is read once per set however many sources
// are tried.
eng::SpriteFramesRef EnemyLook::build_frames_for_kind(std::string_view kind) {
    auto frames = std::make_shared<eng::SpriteFrames>();
    const FolderFiles files(visual_kind(kind));
    for (const EnemyAnimationSpec& spec : ENEMY_ANIMATIONS) add_animation(*frames, files, spec);
    return frames;
}

// The key is the visual folder, not the id, so ids drawn from the same folder get the same set.
// The returned reference points into the static map and ends when the map is cleared, so a caller
// that keeps the set must copy the shared pointer.
const eng::SpriteFramesRef& EnemyLook::shared_frames_for_kind(std::string_view kind) {
    static std::unordered_map<std::string, eng::SpriteFramesRef> built;
    static uint64_t generation = eng::texture_cache_generation();
    // A new generation means the cached sets hold textures from before the picture cache changed,
    // so all are dropped and rebuilt on demand. Sprites that still hold an old set keep it alive
    // through their own pointer.
    if (generation != eng::texture_cache_generation()) {
        built.clear();
        generation = eng::texture_cache_generation();
    }
    const std::string folder(visual_kind(kind));
    auto it = built.find(folder);
    if (it == built.end()) it = built.emplace(folder, build_frames_for_kind(kind)).first;
    return it->second;
}

eng::AnimatedSprite2D* EnemyLook::sprite() const {
    return owner_.animated_sprite();
}

const eng::SpriteFramesRef& EnemyLook::fallback_frames() { return shared_frames_for_kind(FALLBACK_FRAME_KIND); }

void EnemyLook::use_fallback(eng::AnimatedSprite2D& s) {
    s.set_sprite_frames(fallback_frames());
    s.play("idle");
}

void EnemyLook::install_sprite_frames() {
    eng::AnimatedSprite2D* s = sprite();
    if (!s) return;
    // A copy of the shared pointer, so switching to the goblin set below changes this local and
    // not the map entry.
    eng::SpriteFramesRef frames = shared_frames_for_kind(owner_.kind());
    if (frames->animation_count() == 0) frames = fallback_frames();
    s->set_sprite_frames(frames);
    if (frames->get_frame_count("idle") > 0) s->play("idle");
}

// Has to run before the first squash: the tween takes these two values as its start and end, and a
// pose read in mid-squash would become the permanent one.
void EnemyLook::record_rest_pose() {
    if (eng::AnimatedSprite2D* s = sprite()) {
        base_sprite_scale = s->scale;
        base_sprite_position = s->position;
    }
}

void EnemyLook::ensure_visual() {
    EnemyController& e = owner_;
    // The hidden mark wins over the guard; without this early return the lines below would show
    // the enemy again.
    if (e.get_meta("secret_hidden").to_bool(false)) {
        e.hide();
        return;
    }
    // The dead are left as they are, so the guard does not undo what the death does to visibility
    // or alpha.
    if (e.get_hp() <= 0) return;
    e.show();
    e.z_index = std::max(e.z_index, kMinZ);
    raise_alpha(e.modulate);
    raise_alpha(e.self_modulate);
    eng::AnimatedSprite2D* s = sprite();
    if (!s) return;
    s->show();
    s->z_index = std::max(s->z_index, kMinZ);
    raise_alpha(s->modulate);
    raise_alpha(s->self_modulate);
    // Refers to the sprite's own pointer, which use_fallback replaces; that is why each fallback
    // below returns at once or comes last.
    const eng::SpriteFramesRef& frames = s->get_sprite_frames();
    if (!frames) return use_fallback(*s);
    if (!frames->has_animation(s->get_animation())) s->play("idle");
    const int count = frames->get_frame_count(s->get_animation());
    if (count == 0) return use_fallback(*s);
    // Another set or animation may be shorter than the one before: frame 6 of a 4-frame animation
    // becomes frame 3.
    if (s->get_frame() >= count) s->set_frame(count - 1);
    if (!frames->get_frame_texture(s->get_animation(), s->get_frame())) use_fallback(*s);
}

bool EnemyLook::state_locked() const {
    FiniteStateMachine* fsm = owner_.state_machine();
    return fsm && (fsm->get_state() == EnemyFSM::HURT || fsm->get_state() == EnemyFSM::DEAD);
}

// The order of the checks matters: a playing attack is left alone first, then hurt and dead keep
// their state, and only then may the state change.
void EnemyLook::set_locomotion(bool moving) {
    FiniteStateMachine* fsm = owner_.state_machine();
    if (!fsm) return;
    eng::AnimatedSprite2D* s = sprite();
    if (s && s->get_animation() == "attack" && s->is_playing()) return;
    if (state_locked()) return;
    const int wanted = moving ? EnemyFSM::MOVE : EnemyFSM::IDLE;
    // If the state is already the wanted one, no state change happens and a finished attack would
    // stay on its last picture; the second branch puts move or idle back.
    if (fsm->get_state() != wanted) {
        fsm->set_state(wanted);
    } else if (s && s->get_animation() == "attack") {
        s->play(moving ? "move" : "idle");
    }
}

// Speeds within 0.1 of zero keep the last facing, so a nearly still or vertically moving enemy
// does not flicker. Unflipped means facing right.
void EnemyLook::flip_for_velocity() {
    eng::AnimatedSprite2D* s = sprite();
    if (!s) return;
    if (owner_.velocity.x > 0.1f)
        s->set_flip_h(false);
    else if (owner_.velocity.x < -0.1f)
        s->set_flip_h(true);
}

// Real attack frames come first, even for the stone kinds; a kind with neither frames nor a place
// in STONE_KINDS shows nothing here.
void EnemyLook::play_attack_if_available() {
    eng::AnimatedSprite2D* s = sprite();
    if (!s) return;
    if (s->get_sprite_frames() && s->get_sprite_frames()->has_animation("attack")) {
        s->play("attack");
        return;
    }
    if (std::find(STONE_KINDS.begin(), STONE_KINDS.end(), owner_.kind()) != STONE_KINDS.end())
        play_stone_attack_tween();
}

void EnemyLook::play_stone_attack_tween() {
    eng::AnimatedSprite2D* s = sprite();
    eng::SceneTree* tree = owner_.get_tree();
    if (!s || !tree) return;
    // Stop the old tween before resetting the pose; otherwise two tweens would write the same
    // scale and position.
    if (eng::Tween* running = attack_tween_.get()) running->kill();
    const eng::Vec2 S = base_sprite_scale, P = base_sprite_position;
    s->scale = S;
    s->position = P;
    eng::Tween* t = tree->create_tween(s);
    attack_tween_ = t;
    std::function<eng::Vec2()> get_scale = [s] { return s->scale; };
    std::function<void(eng::Vec2)> set_scale = [s](eng::Vec2 v) { s->scale = v; };
    std::function<eng::Vec2()> get_pos = [s] { return s->position; };
    std::function<void(eng::Vec2)> set_pos = [s](eng::Vec2 v) { s->position = v; };
    // Three steps of 0.10, 0.07 and 0.12 s make the 0.29 s of STONE_SQUASH_SECONDS. Each
    // parallel() runs the position change beside the scale change just before it. A rest scale of
    // (2, 2) goes to (2.2, 1.76), then (1.88, 2.2), then back to (2, 2).
    t->tween_property(s, get_scale, set_scale, eng::Vec2{1.1f * S.x, 0.88f * S.y}, 0.10).ease(eng::Ease::QuadOut);
    t->parallel().tween_property(s, get_pos, set_pos, P + eng::Vec2{0, -2}, 0.10);
    t->tween_property(s, get_scale, set_scale, eng::Vec2{0.94f * S.x, 1.1f * S.y}, 0.07).ease(eng::Ease::QuadIn);
    t->parallel().tween_property(s, get_pos, set_pos, P + eng::Vec2{0, 2}, 0.07);
    t->tween_property(s, get_scale, set_scale, S, 0.12).ease(eng::Ease::BackOut);
    t->parallel().tween_property(s, get_pos, set_pos, P, 0.12);
}

void EnemyLook::spawn_spell_vfx(const std::string& effect_key, double effect_scale) {
    eng::SceneTree* tree = owner_.get_tree();
    if (!tree || !tree->current_scene()) return;
    eng::AnimatedSprite2D* s = sprite();
    const eng::Vec2 at = s ? s->get_global_position() : owner_.get_global_position();
    links::spawn_one_shot_effect(&owner_, effect_key, at, 0.0f, static_cast<float>(effect_scale), false);
}

}  // namespace game
