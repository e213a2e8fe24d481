#pragma once
// Keyframe animations: tracks that set properties of nodes at times and tracks that call
// functions on nodes. Targets are node paths relative to the player's root node.
// Properties are set through typed setters (see property_setter); method keys hold the call.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Variant.h"

namespace eng {

using PropertySetter = std::function<void(Node&, const Variant&)>;

// Setters for the properties animations use: "visible", "position", "rotation", "scale",
// "modulate", "self_modulate", "z_index", "frame" (sprites), "emitting" (particles),
// "flash" (the hit-flash switch). Other modules add theirs (a collision shape's "disabled")
// with register_property_setter. Unknown names give an empty setter.
PropertySetter property_setter(std::string_view name);
void register_property_setter(std::string name, PropertySetter setter);

class Animation {
public:
    enum class Interpolation { Discrete, Linear };

    double length = 1.0;  // seconds
    bool loop = false;

    // Returns the track's index.
    int add_property_track(std::string node_path, PropertySetter setter,
                           Interpolation interp = Interpolation::Discrete);
    // Looks the setter up by name (property_setter); a track with no setter does nothing.
    int add_property_track(std::string node_path, std::string_view property,
                           Interpolation interp = Interpolation::Discrete);
    void insert_key(int track, double time, Variant value);
    int add_method_track(std::string node_path);
    void insert_call(int track, double time, std::function<void(Node&)> call);

    int track_count() const { return int(tracks_.size()); }

    // Sets every property track's value at `time` on the nodes under `root`.
    void apply_properties(Node& root, double time) const;
    // Calls the method keys with from < time <= to (from < 0 includes time 0).
    void fire_calls(Node& root, double from, double to, const std::function<bool()>& still_valid) const;

private:
    struct Key {
        double time;
        Variant value;
        std::function<void(Node&)> call;
    };
    struct Track {
        bool method = false;
        std::string path;
        PropertySetter setter;
        Interpolation interp = Interpolation::Discrete;
        std::vector<Key> keys;  // sorted by time
    };
    std::vector<Track> tracks_;
};

using AnimationRef = std::shared_ptr<Animation>;

}  // namespace eng
