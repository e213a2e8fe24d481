/*
 * Holds keyframe tracks and applies them to nodes found by path below a given root. Property
 * tracks write a value through a setter, looked up by name in a registry or passed in directly;
 * method tracks call functions. Both keep their keys sorted by time on insertion, and
 * apply_properties() relies on that for its binary search. Applying a time is repeatable, while
 * fire_calls() works on an interval, so the caller decides which calls run.
 */
#include "engine/render/Animation.h"

#include <algorithm>
#include <map>

#include "engine/core/Tween.h"
#include "engine/render/AnimatedSprite2D.h"
#include "engine/render/CPUParticles2D.h"
#include "engine/render/Sprite2D.h"

namespace eng {

namespace {
// The table is built on first use, so register_property_setter() works whatever order static
// objects start in. std::less<> lets property_setter() search with a string_view without making a
// string.
std::map<std::string, PropertySetter, std::less<>>& setters() {
    static std::map<std::string, PropertySetter, std::less<>> m = [] {
        std::map<std::string, PropertySetter, std::less<>> s;
        // Each built-in setter casts the node to the type it needs and does nothing when the node
        // is of another type.
        s["visible"] = [](Node& n, const Variant& v) {
            if (auto* c = dynamic_cast<CanvasItem*>(&n)) c->set_visible(v.to_bool());
        };
        s["position"] = [](Node& n, const Variant& v) {
            if (auto* c = dynamic_cast<Node2D*>(&n)) c->position = v.to_vec2(c->position);
        };
        s["rotation"] = [](Node& n, const Variant& v) {
            if (auto* c = dynamic_cast<Node2D*>(&n)) c->rotation = float(v.to_real(c->rotation));
        };
        s["scale"] = [](Node& n, const Variant& v) {
            if (auto* c = dynamic_cast<Node2D*>(&n)) c->scale = v.to_vec2(c->scale);
        };
        s["modulate"] = [](Node& n, const Variant& v) {
            if (auto* c = dynamic_cast<CanvasItem*>(&n)) c->modulate = v.to_color(c->modulate);
        };
        s["self_modulate"] = [](Node& n, const Variant& v) {
            if (auto* c = dynamic_cast<CanvasItem*>(&n)) c->self_modulate = v.to_color(c->self_modulate);
        };
        s["z_index"] = [](Node& n, const Variant& v) {
            if (auto* c = dynamic_cast<CanvasItem*>(&n)) c->z_index = int(v.to_int(c->z_index));
        };
        s["frame"] = [](Node& n, const Variant& v) {
            // This goes through set_frame(), so a key also clears the sprite's progress and
            // finished state, and emits frame_changed when the frame differs.
            if (auto* a = dynamic_cast<AnimatedSprite2D*>(&n)) a->set_frame(int(v.to_int()));
            else if (auto* sp = dynamic_cast<Sprite2D*>(&n)) sp->set_frame(int(v.to_int()));
        };
        s["emitting"] = [](Node& n, const Variant& v) {
            if (auto* p = dynamic_cast<CPUParticles2D*>(&n)) p->set_emitting(v.to_bool());
        };
        s["flash"] = [](Node& n, const Variant& v) {
            // The property named "flash" is the shader parameter "active", not a field of the
            // item.
            if (auto* c = dynamic_cast<CanvasItem*>(&n)) c->set_shader_parameter("active", v.to_bool());
        };
        return s;
    }();
    return m;
}

// Blends two Vec2, two Color, or a Real with a number. Other pairs, including one that starts with
// an integer, hold the first value until the next key is reached.
Variant interpolate(const Variant& a, const Variant& b, double t) {
    if (a.type() == Variant::Type::Vec2 && b.type() == Variant::Type::Vec2) return tween_lerp(a.to_vec2(), b.to_vec2(), t);
    if (a.type() == Variant::Type::Color && b.type() == Variant::Type::Color)
        return tween_lerp(a.to_color(), b.to_color(), t);
    if (a.type() == Variant::Type::Real && b.is_number()) return tween_lerp(a.to_real(), b.to_real(), t);
    return a;
}
}  // namespace

// An unknown name gives an empty setter. A track made with it still gets an index and accepts
// keys, but apply_properties() skips it.
PropertySetter property_setter(std::string_view name) {
    auto& m = setters();
    auto it = m.find(name);
    return it == m.end() ? PropertySetter{} : it->second;
}

void register_property_setter(std::string name, PropertySetter setter) { setters()[std::move(name)] = std::move(setter); }

int Animation::add_property_track(std::string path, PropertySetter setter, Interpolation interp) {
    Track t;
    t.path = std::move(path);
    t.setter = std::move(setter);
    t.interp = interp;
    tracks_.push_back(std::move(t));
    return int(tracks_.size()) - 1;
}

int Animation::add_property_track(std::string path, std::string_view property, Interpolation interp) {
    return add_property_track(std::move(path), property_setter(property), interp);
}

int Animation::add_method_track(std::string path) {
    Track t;
    t.method = true;
    t.path = std::move(path);
    tracks_.push_back(std::move(t));
    return int(tracks_.size()) - 1;
}

// Ignores a bad index or a method track. upper_bound places a key after those with the same time,
// so of two keys at 1.0 the one inserted later wins from 1.0 on.
void Animation::insert_key(int track, double time, Variant value) {
    if (track < 0 || size_t(track) >= tracks_.size() || tracks_[size_t(track)].method) return;
    auto& keys = tracks_[size_t(track)].keys;
    auto at = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Key& k) { return t < k.time; });
    keys.insert(at, Key{time, std::move(value), {}});
}

void Animation::insert_call(int track, double time, std::function<void(Node&)> call) {
    if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[size_t(track)].method) return;
    auto& keys = tracks_[size_t(track)].keys;
    auto at = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Key& k) { return t < k.time; });
    keys.insert(at, Key{time, {}, std::move(call)});
}

void Animation::apply_properties(Node& root, double time) const {
    for (const Track& t : tracks_) {
        if (t.method || !t.setter || t.keys.empty()) continue;
        Node* target = t.path.empty() || t.path == "." ? &root : root.get_node(t.path);
        if (!target) continue;
        // The last key at or before `time`; before the first key the first key's value.
        auto next = std::upper_bound(t.keys.begin(), t.keys.end(), time, [](double x, const Key& k) { return x < k.time; });
        if (next == t.keys.begin()) {
            t.setter(*target, t.keys.front().value);
            continue;
        }
        const Key& prev = *(next - 1);
        if (t.interp == Interpolation::Linear && next != t.keys.end() && next->time > prev.time) {
            // With keys at 1.0 and 3.0 and a time of 1.5, f is 0.5 / 2.0 = 0.25.
            double f = (time - prev.time) / (next->time - prev.time);
            t.setter(*target, interpolate(prev.value, next->value, f));
        } else {
            t.setter(*target, prev.value);
        }
    }
}

// Runs the calls with from < time <= to. The open start keeps a key on the border of two ticks
// from running twice; a caller that wants the key at 0 passes a negative start. Tracks run one
// after another, so calls on different tracks are not merged into time order.
void Animation::fire_calls(Node& root, double from, double to, const std::function<bool()>& still_valid) const {
    for (const Track& t : tracks_) {
        if (!t.method) continue;
        for (const Key& k : t.keys) {
            if (!(k.time > from && k.time <= to) || !k.call) continue;
            Node* target = t.path.empty() || t.path == "." ? &root : root.get_node(t.path);
            if (!target) continue;
            k.call(*target);
            // A call may stop or destroy the player, so the caller's test runs before another key
            // or node is touched.
            if (!still_valid()) return;
        }
    }
}

}  // namespace eng
