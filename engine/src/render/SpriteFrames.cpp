/*
 * Stores named animations, each with its frames, speed and loop flag, in one list. Access by name
 * is turned into an index first, and the *_at() calls work on that index. Adding or removing an
 * animation gives the set a new layout number, which tells holders of an index that it may no
 * longer fit.
 */
#include "engine/render/SpriteFrames.h"

#include <algorithm>
#include <utility>

#include "engine/io/Resources.h"

namespace eng {

SpriteFrames::SpriteFrames() { new_layout(); }

void SpriteFrames::new_layout() {
    // One counter serves all sets, so two sets that were each given a number here never get the
    // same one.
    static uint64_t count = 0;
    layout_ = ++count;
}

size_t SpriteFrames::index_of(const std::string& a) const {
    const Anim* x = find(a);
    // find() returns a pointer into the list, so its distance from the start is the index.
    return x ? size_t(x - anims_.data()) : kNone;
}

TextureRef SpriteFrames::frame_at(size_t at, int i) const {
    // An index past the list or a frame out of range gives null.
    if (at >= anims_.size() || i < 0 || size_t(i) >= anims_[at].frames.size()) return nullptr;
    return anims_[at].frames[size_t(i)];
}

// A sprite asks for its one animation many times a tick: the one found last is tried first.
const SpriteFrames::Anim* SpriteFrames::find(const std::string& a) const {
    // The remembered index is only a hint: removing animations can shift or shorten the list, so
    // both range and name are checked before it is used.
    if (last_found_ < anims_.size() && anims_[last_found_].name == a) return &anims_[last_found_];
    for (size_t i = 0; i < anims_.size(); ++i)
        if (anims_[i].name == a) {
            last_found_ = i;
            return &anims_[i];
        }
    return nullptr;
}
SpriteFrames::Anim* SpriteFrames::find(const std::string& a) {
    return const_cast<Anim*>(std::as_const(*this).find(a));
}

void SpriteFrames::add_animation(const std::string& a) {
    // An existing animation keeps its frames, speed and layout number.
    if (find(a)) return;
    // A new animation starts at 5 frames per second, looping and without frames.
    anims_.push_back({a, 5.0, true, {}});
    new_layout();
}
bool SpriteFrames::has_animation(const std::string& a) const { return find(a) != nullptr; }
void SpriteFrames::remove_animation(const std::string& a) {
    const size_t before = anims_.size();
    anims_.erase(std::remove_if(anims_.begin(), anims_.end(), [&](const Anim& x) { return x.name == a; }), anims_.end());
    // Later animations move down when one goes, so old indices become wrong. Changing frames moves
    // no animation and needs no new number.
    if (anims_.size() != before) new_layout();
}
std::vector<std::string> SpriteFrames::get_animation_names() const {
    std::vector<std::string> out;
    for (auto& x : anims_) out.push_back(x.name);
    return out;
}
void SpriteFrames::set_animation_speed(const std::string& a, double fps) {
    // Unknown names are ignored, and a negative speed becomes 0.
    if (auto* x = find(a)) x->fps = std::max(0.0, fps);
}
double SpriteFrames::get_animation_speed(const std::string& a) const { return speed_at(index_of(a)); }
void SpriteFrames::set_animation_loop(const std::string& a, bool loop) {
    if (auto* x = find(a)) x->loop = loop;
}
bool SpriteFrames::get_animation_loop(const std::string& a) const { return loop_at(index_of(a)); }
void SpriteFrames::add_frame(const std::string& a, TextureRef tex, int at) {
    auto* x = find(a);
    if (!x || !tex) return;
    // A negative or too large position appends. With three frames, position 1 inserts before the
    // second.
    if (at < 0 || size_t(at) >= x->frames.size())
        x->frames.push_back(std::move(tex));
    else
        x->frames.insert(x->frames.begin() + at, std::move(tex));
}
int SpriteFrames::get_frame_count(const std::string& a) const { return frame_count_at(index_of(a)); }
TextureRef SpriteFrames::get_frame_texture(const std::string& a, int i) const {
    return frame_at(index_of(a), i);
}
void SpriteFrames::clear(const std::string& a) {
    if (auto* x = find(a)) x->frames.clear();
}

int SpriteFrames::add_frames_from_folder(const std::string& a, const std::string& folder) {
    // The animation exists afterwards even if no picture loads. If it was there before, the new
    // frames go after the old ones.
    add_animation(a);
    std::string base = normalize_resource_path(folder);
    while (!base.empty() && base.back() == '/') base.pop_back();
    int added = 0;
    for (const std::string& name : list_resource_images(base)) {
        if (TextureRef t = load_texture(base + "/" + name)) {
            add_frame(a, std::move(t));
            ++added;
        }
    }
    // Counts only the pictures that loaded, not those listed.
    return added;
}

}  // namespace eng
