/*
 * Plays a short picture sequence once and then removes its own node. Setup looks the key up in the
 * effect table, fetches the frames shared by that key, places and scales the node, and starts the
 * animation, whose finished signal queues the node for deletion. Folder listings and built frames
 * live in one static store, which checks on each access whether the resource roots or the picture
 * cache have changed.
 */
#include "src/vfx/OneShotVFX.h"

#include <map>
#include <memory>

#include "engine/io/Resources.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/SpriteFrames.h"
#include "engine/render/Texture.h"

namespace game {

namespace {

constexpr const char* kSpriteNode = "AnimatedSprite2D";
constexpr const char* kAnimation = "default";

struct Listings {
    std::vector<std::string> roots;  // the resource roots the listings were made under
    uint64_t pictures = 0;           // the picture cache's generation the frames were built from
    std::map<std::string, std::vector<std::string>, std::less<>> by_folder;
    // Each key's frames, built once and shared by all its effects (an effect's place in them is
    // its sprite's own); null for a key with nothing to play.
    std::map<std::string_view, eng::SpriteFramesRef> frames;
};

// The listings and frames, forgotten when the resource roots change and the frames also when
// the picture cache is cleared.
Listings& listings() {
    static Listings l;
    // New roots can map the same folder to other files, so both the listings and the frames built
    // from them go.
    if (l.roots != eng::resource_roots()) {
        l.by_folder.clear();
        l.frames.clear();
        l.roots = eng::resource_roots();
    }
    // A cleared picture cache leaves the file names valid, so only the frames are rebuilt.
    if (l.pictures != eng::texture_cache_generation()) {
        l.frames.clear();
        l.pictures = eng::texture_cache_generation();
    }
    return l;
}

eng::SpriteFramesRef build_frames(const OneShotEffect& row) {
    const std::vector<std::string>& files = OneShotVFX::frame_files(row.folder);
    if (files.empty()) return nullptr;
    auto frames = std::make_shared<eng::SpriteFrames>();
    frames->add_animation(kAnimation);
    // The node is freed when the animation finishes, so it must not loop.
    frames->set_animation_loop(kAnimation, false);
    frames->set_animation_speed(kAnimation, row.fps);
    std::string base(row.folder);
    base += '/';
    for (const std::string& name : files) frames->add_frame(kAnimation, eng::load_texture(base + name));
    if (frames->get_frame_count(kAnimation) == 0) return nullptr;
    return frames;
}

const eng::SpriteFramesRef& shared_frames(const OneShotEffect& row) {
    Listings& l = listings();
    auto it = l.frames.find(row.key);
    // A null result is stored too, so a key with nothing to play is not tried again until the
    // store is cleared. The map key is a view into the constant effect table, which outlives the
    // store.
    if (it == l.frames.end()) it = l.frames.emplace(row.key, build_frames(row)).first;
    return it->second;
}

}  // namespace

const OneShotEffect* OneShotVFX::find_effect(std::string_view key) {
    for (const OneShotEffect& e : EFFECTS)
        if (e.key == key) return &e;
    return nullptr;
}

// The returned reference stays good while other folders are added, since map entries do not move,
// but ends when the listings are cleared.
const std::vector<std::string>& OneShotVFX::frame_files(std::string_view folder) {
    Listings& l = listings();
    // The transparent comparator lets the view be looked up directly; a string is made only for a
    // folder not yet listed.
    auto it = l.by_folder.find(folder);
    if (it == l.by_folder.end()) {
        std::string key(folder);
        it = l.by_folder.emplace(key, eng::list_resource_images(key)).first;
    }
    return it->second;
}

void OneShotVFX::forget_frame_listings() {
    Listings& l = listings();
    l.by_folder.clear();
    l.frames.clear();
}

OneShotVFX::OneShotVFX() : eng::Node2D("OneShotVFX") {
    add_child_new<eng::AnimatedSprite2D>(kSpriteNode);
}

eng::AnimatedSprite2D* OneShotVFX::sprite() const {
    return get_node_as<eng::AnimatedSprite2D>(kSpriteNode);
}

void OneShotVFX::vanish() {
    // Deletion is only queued, so the node is hidden for the time it still exists.
    hide();
    queue_free();
}

void OneShotVFX::setup(const std::string& effect_key, eng::Vec2 world_position, float world_rotation,
                       float scale_mult, bool flip_h) {
    eng::AnimatedSprite2D* s = sprite();
    const OneShotEffect* row = find_effect(effect_key);
    if (!row || !s) return vanish();
    const eng::SpriteFramesRef& frames = shared_frames(*row);
    if (!frames) return vanish();

    s->set_sprite_frames(frames);
    s->set_animation(kAnimation);
    s->set_flip_h(flip_h);
    set_global_position(world_position);
    rotation = world_rotation;
    // The table's scale is multiplied by the caller's: sword_slash at 1.5 gives 0.56 x 1.5 = 0.84.
    float k = row->scale * scale_mult;
    scale = {k, k};
    z_index = DRAW_ORDER;
    // A second setup on the same node must not connect the signal again. The connection is made
    // before play, so the end of the animation finds it in place.
    if (!end_connected_) {
        end_connected_ = true;
        s->animation_finished.connect([this] { queue_free(); }, this);
    }
    s->play(kAnimation);
}

}  // namespace game
