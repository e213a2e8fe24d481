#pragma once
// EnemyCrowd: where the members of the enemies group stand, for the enemies that keep apart.
// Each walking enemy asks every tick which others lie near it; the crowd answers from a grid of
// the members' places instead of measuring every member, so a crowd ten times larger costs each
// look no more.
//
// The grid holds each member's own position (relative to its 2D parent), bucketed by 32-px
// cells in a flat table per parent, and keeps that position beside the member's place, so a
// look tests the candidates without reading their nodes; the parents' shifts are applied to the
// look instead. A look answers in the group's order from a bit per place. What the grid holds is
// read from the members again:
// - all of them when the group changes, at the first look of each physics tick, and at every
//   look outside a tick (a test, a frame callback);
// - within a tick, those that have had their own tick since the last look (the members from
//   the last looker on to this one, in tree order, which is the order they tick in).
// An enemy moves in its own tick (its slide, a boss's leap) or between ticks (spawns, tweens,
// a room's placing), so the grid holds where each member stands. A member moved by another
// node in the middle of a tick would be seen where it stood until the next tick; nothing in the
// game moves an enemy so. The answer is then the same as measuring every member: the quick test
// below is the one a look applies to each candidate; the grid only leaves out those that cannot
// pass it.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/CellTable.h"
#include "engine/math/Transform2D.h"
#include "engine/math/Vec2.h"

namespace eng {
class Node2D;
class SceneTree;
}  // namespace eng

namespace game {

class EnemyCrowd {
public:
    // The quick test's reach: 1 px beyond the separation radius.
    static constexpr float REACH = 25.0f;
    static constexpr float CELL = 32.0f;

    // The crowd shared by every look (one tree at a time; another tree starts it again).
    static EnemyCrowd& shared();

    // Puts in `out`, in the group's order, the places of the members other than `self` that may
    // lie within REACH of `here` (its global position): every member whose shifted position
    // passes the quick test (a square distance under REACH squared, or not a finite number),
    // and, for members held by a turned or scaled 2D ancestor, every one of them.
    void look(eng::SceneTree& tree, const eng::Node2D& self, eng::Vec2 here, std::vector<uint32_t>& out);
    // The member at a place given by the last look.
    const eng::Node2D* member(uint32_t place) const { return members_[place].node; }
    // Its global position at the last look, the same as the member's `get_global_position()`
    // then: its position as the grid holds it, carried through the transforms of its 2D
    // ancestors as that look read them, as Node2D carries it through theirs. A member
    // under a turned or scaled ancestor (or a very deep one) is asked instead.
    eng::Vec2 global_position(uint32_t place) const;

private:
    static constexpr int32_t kUnlisted = -2, kWild = -1;
    // A member as a cell lists it: its own position beside its place, so a look tests its
    // candidates reading only the cells it visits.
    struct Spot {
        uint32_t place;
        eng::Vec2 at;
    };
    struct Member {
        const eng::Node2D* node = nullptr;
        uint32_t chain = 0;
        int cx = 0, cy = 0;  // the cell of its own position as last read
        // The list holding its spot, with its own position as last read (its cell's by the
        // chain's slot; kWild for its chain's wild list, when the position is not finite or too
        // far out for the grid; kUnlisted before it is first read), and where in it.
        int32_t list = kUnlisted;
        uint32_t index = 0;
    };
    // Members with the same 2D parent: a member changes parents only by leaving the tree, and
    // so the group, so the chains stand as long as the group does.
    struct Chain {
        const eng::Node2D* parent = nullptr;
        std::vector<uint32_t> places;  // in the group's order
        std::vector<Spot> wild;        // its wild members
        // Its cells' lists, by the table's slots, in one array: a look goes from a cell's slot
        // straight to its list's bounds.
        eng::CellTable<> cells;
        std::vector<std::vector<Spot>> lists;
        // Set by each look: every 2D ancestor (at most kMaxShifts of them) only shifts, with no
        // turn and no scale; their own transforms, the parent's first (each shifts by its origin).
        static constexpr size_t kMaxShifts = 4;
        bool shifts_only = false;
        size_t shift_count = 0;
        eng::Transform2D frames[kMaxShifts];
    };
    // Takes the group's members again when it changed.
    void take(eng::SceneTree& tree);
    void rebuild(eng::SceneTree& tree);
    void read_shifts();
    const Spot& spot(uint32_t place) const {
        const Member& m = members_[place];
        return list_of(m)[m.index];
    }
    const std::vector<Spot>& list_of(const Member& m) const {
        const Chain& c = chains_[m.chain];
        return m.list == kWild ? c.wild : c.lists[size_t(m.list)];
    }
    std::vector<Spot>& list_of(const Member& m) {
        return const_cast<std::vector<Spot>&>(static_cast<const EnemyCrowd*>(this)->list_of(m));
    }
    void refresh(uint32_t place);
    // The slot of a chain's cell, its list made when the cell is new.
    int32_t cell_slot(Chain& c, int cx, int cy);
    void refresh_all();
    // Reads again what may have moved before a look by `self`; gives self's place (none when
    // it is no member).
    uint32_t bring_up_to_date(eng::SceneTree& tree, const eng::Node2D& self);
    // The place of `self` in the group (none when it is no member).
    uint32_t place_of(const eng::Node2D& self) const;
    // Each test the spots of the lists given, marking the places that pass in `passed_`.
    template <size_t kShifts>
    void test_candidates(const Chain& c, std::span<const Spot> spots, uint32_t self, eng::Vec2 here);
    template <size_t kShifts>
    void test_lists(const Chain& c, std::span<const std::vector<Spot>* const> lists, uint32_t self, eng::Vec2 here);

    const eng::SceneTree* tree_ = nullptr;
    uint64_t version_ = 0;
    std::vector<Member> members_;  // by group place
    std::vector<Chain> chains_;
    std::unordered_map<const eng::Node2D*, uint32_t> place_of_;
    uint64_t tick_ = ~0ull;        // the physics tick the grid was last read whole in
    uint32_t cursor_ = 0;          // within it, the place of the last looker
    uint64_t whole_tick_ = ~0ull;  // a tick in which every look reads every member
    bool just_read_ = false;       // every member was read since the last look
    std::vector<Spot> scratch_;
    // A look's passed places, a bit per place, all clear between looks: read in order, they give
    // the answer in the group's order without sorting it.
    std::vector<uint64_t> passed_;
};

}  // namespace game
