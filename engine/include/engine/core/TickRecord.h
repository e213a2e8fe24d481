#pragma once
// A 2D node's pose and what the last physics tick did to it, in one cache line.
//
// The tree records every 2D node twice a tick (as the tick starts and once it has ended) so the
// frames between ticks can draw it part of the way. Keeping the live pose and both tick states
// side by side means those passes read and write one line per node, through a plain call.
#include "engine/math/Vec2.h"

namespace eng {

// A pose as a tick saw it.
struct TickPose {
    Vec2 position;
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    bool operator==(const TickPose& o) const {
        return position.x == o.position.x && position.y == o.position.y && rotation == o.rotation &&
               scale.x == o.scale.x && scale.y == o.scale.y;
    }
};

// 2D nodes inherit it: its first three fields are the node's own `position`, `rotation` (radians)
// and `scale`.
class alignas(64) TickRecord {
public:
    Vec2 position;
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};

protected:
    TickPose pose() const { return {position, rotation, scale}; }

    // As a tick starts (true) and once it has ended (false).
    void record_tick(bool tick_start) {
        if (tick_start) {
            tick_from_ = pose();
            from_this_tick_ = true;
            return;
        }
        tick_to_ = pose();
        // A node that came into the tree during the tick has no place before it: it starts where
        // it is.
        if (!from_this_tick_) tick_from_ = tick_to_;
        from_this_tick_ = false;
        have_tick_ = true;
    }
    // As the node enters a tree: nothing recorded before counts.
    void forget_ticks() {
        from_this_tick_ = false;
        have_tick_ = false;
    }

    TickPose tick_from_, tick_to_;  // as the last tick began and as it ended
    bool from_this_tick_ = false;   // tick_from_ was taken as the running tick began
    bool have_tick_ = false;        // tick_from_ and tick_to_ hold a tick

private:
    friend class SceneTree;
    friend class Node;
};

static_assert(sizeof(TickRecord) == 64, "a tick record is one cache line");

}  // namespace eng
