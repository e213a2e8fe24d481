#include "scenes/characters/Enemies/Base/EnemyCrowd.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/SceneTree.h"
#include "engine/render/Node2D.h"
#include "scenes/characters/Enemies/Base/EnemyController.h"

namespace game {

namespace {
constexpr float kReachSquared = EnemyCrowd::REACH * EnemyCrowd::REACH;
constexpr float kFinite = std::numeric_limits<float>::max();
// Beyond this the grid keeps a member aside (its cell's number would not fit) and a look
// measures all.
constexpr double kGridLimit = 1e10;
constexpr uint32_t kNoPlace = std::numeric_limits<uint32_t>::max();

bool fits_grid(double v) { return std::abs(v) <= kGridLimit; }  // false for NaN too
int cell_of(double v) { return int(std::floor(v / double(EnemyCrowd::CELL))); }
static_assert(kGridLimit / EnemyCrowd::CELL + 2 < double(std::numeric_limits<int>::max()));
}  // namespace

EnemyCrowd& EnemyCrowd::shared() {
    static EnemyCrowd crowd;
    return crowd;
}

void EnemyCrowd::rebuild(eng::SceneTree& tree) {
    members_.clear();
    chains_.clear();
    place_of_.clear();
    for (eng::Node* n : tree.nodes_in_group(EnemyController::GROUP)) {
        auto* n2d = dynamic_cast<const eng::Node2D*>(n);
        if (!n2d) continue;
        const eng::Node2D* parent = n2d->parent_2d();
        uint32_t chain = 0;
        while (chain < chains_.size() && chains_[chain].parent != parent) ++chain;
        if (chain == chains_.size()) chains_.emplace_back().parent = parent;
        const uint32_t place = uint32_t(members_.size());
        chains_[chain].places.push_back(place);
        place_of_.emplace(n2d, place);
        Member& m = members_.emplace_back();
        m.node = n2d;
        m.chain = chain;
    }
    // Listed once the chains stand: a member's list may be its chain's.
    refresh_all();
    passed_.assign((members_.size() + 63) / 64, 0);
}

void EnemyCrowd::refresh(uint32_t place) {
    Member& m = members_[place];
    const eng::Vec2 at = m.node->position;
    const bool wild = !fits_grid(at.x) || !fits_grid(at.y);
    const int cx = wild ? 0 : cell_of(at.x), cy = wild ? 0 : cell_of(at.y);
    const bool listed = m.list != kUnlisted;
    if (listed && wild == (m.list == kWild) && (wild || (cx == m.cx && cy == m.cy))) {
        list_of(m)[m.index].at = at;
        return;
    }
    if (listed) {  // out of its old list, the last of it taking its spot
        std::vector<Spot>& old = list_of(m);
        old[m.index] = old.back();
        members_[old[m.index].place].index = m.index;
        old.pop_back();
    }
    m.cx = cx;
    m.cy = cy;
    m.list = wild ? kWild : cell_slot(chains_[m.chain], cx, cy);
    std::vector<Spot>& list = list_of(m);
    m.index = uint32_t(list.size());
    list.push_back({place, at});
}

int32_t EnemyCrowd::cell_slot(Chain& c, int cx, int cy) {
    bool made;
    const int slot = c.cells.find_or_add(cx, cy, made).slot;
    if (made) c.lists.emplace_back();
    return slot;
}

void EnemyCrowd::refresh_all() {
    for (uint32_t i = 0; i < members_.size(); ++i) refresh(i);
}

void EnemyCrowd::take(eng::SceneTree& tree) {
    const uint64_t now = tree.group_version(EnemyController::GROUP);
    if (tree_ == &tree && version_ == now) return;
    tree_ = &tree;
    version_ = now;
    rebuild(tree);
    // Everything was read just now. Had the group changed while the tick's walk was under way,
    // the order the rest of the members tick in could differ from the new order: for the rest of
    // that tick every look reads every member.
    const eng::StepInfo& s = tree.step_info();
    tick_ = ~0ull;
    whole_tick_ = s.in_physics ? s.physics_ticks : ~0ull;
    just_read_ = true;
}

uint32_t EnemyCrowd::place_of(const eng::Node2D& self) const {
    // Members look in the group's order, those standing still not at all: the looker is most
    // often a few places after the last one, found there without the map's scattered lines.
    constexpr uint32_t kScan = 8;
    const uint32_t count = uint32_t(members_.size());
    const uint32_t from = cursor_ < count ? cursor_ : 0;
    for (uint32_t i = from, end = std::min(count, from + kScan); i < end; ++i)
        if (members_[i].node == &self) return i;
    const auto it = place_of_.find(&self);
    return it == place_of_.end() ? kNoPlace : it->second;
}

uint32_t EnemyCrowd::bring_up_to_date(eng::SceneTree& tree, const eng::Node2D& self) {
    const eng::StepInfo& s = tree.step_info();
    const uint32_t place = place_of(self);
    const bool in_tick = s.in_physics && s.physics_ticks != whole_tick_;
    if (!just_read_ && in_tick && s.physics_ticks == tick_ && place != kNoPlace && place > cursor_) {
        // Those that ticked since the last look: the last looker (it has moved since) up to this one.
        for (uint32_t i = cursor_; i < place; ++i) refresh(i);
        cursor_ = place;
        return place;
    }
    if (!just_read_) refresh_all();
    just_read_ = false;
    const bool ranges = in_tick && place != kNoPlace;
    tick_ = ranges ? s.physics_ticks : ~0ull;
    cursor_ = place;
    return place;
}

void EnemyCrowd::read_shifts() {
    for (Chain& c : chains_) {
        c.shift_count = 0;
        c.shifts_only = true;
        for (const eng::Node2D* p = c.parent; p && c.shifts_only; p = p->parent_2d()) {
            const eng::Transform2D x = p->get_transform();
            c.shifts_only = c.shift_count < Chain::kMaxShifts && x.x == eng::Vec2{1.0f, 0.0f} &&
                            x.y == eng::Vec2{0.0f, 1.0f};
            if (c.shifts_only) c.frames[c.shift_count++] = x;
        }
    }
}

// The quick test of each candidate. Where the ancestors only shift, a position shifted by
// them in turn has the same size in every part as the one Node2D works out (those differ at
// most in the sign of a zero), so its square distance is the same: beyond REACH none can be
// within the separation radius. A distance that is not a finite number passes.
// In a crowd the outcome is a coin toss, so every candidate's bit is written, set only when
// it passes.
template <size_t kShifts>
void EnemyCrowd::test_candidates(const Chain& c, std::span<const Spot> spots, uint32_t self, eng::Vec2 here) {
    uint64_t* const passed = passed_.data();
    for (const Spot& s : spots) {
        eng::Vec2 at;
        if constexpr (kShifts <= Chain::kMaxShifts) {
            at = s.at;
            for (size_t k = 0; k < kShifts; ++k) at = {at.x + c.frames[k].origin.x, at.y + c.frames[k].origin.y};
        } else {
            at = members_[s.place].node->get_global_position();
        }
        const float d2 = (here - at).length_squared();
        const bool pass = (s.place != self) & ((d2 < kReachSquared) | !(d2 <= kFinite));
        passed[s.place >> 6] |= uint64_t(pass) << (s.place & 63);
    }
}

template <size_t kShifts>
void EnemyCrowd::test_lists(const Chain& c, std::span<const std::vector<Spot>* const> lists, uint32_t self,
                            eng::Vec2 here) {
    for (const std::vector<Spot>* list : lists) test_candidates<kShifts>(c, *list, self, here);
}

void EnemyCrowd::look(eng::SceneTree& tree, const eng::Node2D& self, eng::Vec2 here, std::vector<uint32_t>& out) {
    out.clear();
    take(tree);
    const uint32_t me = bring_up_to_date(tree, self);
    read_shifts();
    for (uint32_t ci = 0; ci < chains_.size(); ++ci) {
        Chain& c = chains_[ci];
        // The look in the chain's own frame: `here` less the shifts, widened by what rounding
        // the shifts one by one can move a position (a few units in the last place of the
        // largest part).
        double qx = here.x, qy = here.y, size = std::max(std::abs(qx), std::abs(qy));
        for (size_t k = 0; k < c.shift_count; ++k) {
            const eng::Vec2 shift = c.frames[k].origin;
            qx -= shift.x;
            qy -= shift.y;
            size += std::max(std::abs(double(shift.x)), std::abs(double(shift.y)));
        }
        size += std::max(std::abs(qx), std::abs(qy)) + double(REACH);
        const double reach = double(REACH) + 1.0 + size * 1e-5;
        // The lists to test: the wild and those of the cells the reach spans (three by three at
        // most, as it is under a cell), or, where the grid cannot answer, every member.
        const std::vector<Spot>* lists[10];
        size_t list_count = 0;
        auto add = [&](const std::vector<Spot>& list) { lists[list_count++] = &list; };
        if (!c.shifts_only || !fits_grid(qx) || !fits_grid(qy) || !(reach < double(CELL))) {
            scratch_.clear();
            for (uint32_t place : c.places) scratch_.push_back(spot(place));
            add(scratch_);
        } else {
            add(c.wild);
            const int x0 = cell_of(qx - reach), x1 = cell_of(qx + reach);
            const int y0 = cell_of(qy - reach), y1 = cell_of(qy + reach);
            for (int cy = y0; cy <= y1; ++cy)
                for (int cx = x0; cx <= x1; ++cx)
                    if (const eng::CellSlot* cell = c.cells.find(cx, cy)) add(c.lists[size_t(cell->slot)]);
        }
        const std::span<const std::vector<Spot>* const> span(lists, list_count);
        switch (c.shifts_only ? c.shift_count : Chain::kMaxShifts + 1) {
            case 0: test_lists<0>(c, span, me, here); break;
            case 1: test_lists<1>(c, span, me, here); break;
            case 2: test_lists<2>(c, span, me, here); break;
            case 3: test_lists<3>(c, span, me, here); break;
            case 4: test_lists<4>(c, span, me, here); break;
            default: test_lists<Chain::kMaxShifts + 1>(c, span, me, here); break;
        }
    }
    // The marks in place order, cleared as they are read.
    for (size_t w = 0; w < passed_.size(); ++w) {
        for (uint64_t bits = passed_[w]; bits; bits &= bits - 1)
            out.push_back(uint32_t(w * 64 + size_t(std::countr_zero(bits))));
        passed_[w] = 0;
    }
}

eng::Vec2 EnemyCrowd::global_position(uint32_t place) const {
    const Member& m = members_[place];
    const Chain& c = chains_[m.chain];
    if (!c.shifts_only) return m.node->get_global_position();
    eng::Vec2 at = spot(place).at;
    for (size_t k = 0; k < c.shift_count; ++k) at = c.frames[k].xform(at);
    return at;
}

}  // namespace game
