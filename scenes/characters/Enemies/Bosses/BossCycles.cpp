/*
 * Maps a boss id to the static functions that drive that boss, through a table fixed at compile
 * time. A caller looks the row up once by id and then calls run, and draw where it is not null,
 * through the row's pointers. The rows hold no state: what a cycle remembers between ticks lives
 * in the controller passed to it, so the two slime ids can share one run function.
 */
#include "scenes/characters/Enemies/Bosses/BossCycles.h"

#include <array>

#include "scenes/characters/Enemies/Bosses/Cycles/AbyssDemonBossCycle.h"
#include "scenes/characters/Enemies/Bosses/Cycles/CyclopsBossCycle.h"
#include "scenes/characters/Enemies/Bosses/Cycles/DireWerewolfBossCycle.h"
#include "scenes/characters/Enemies/Bosses/Cycles/ForestGuardianBossCycle.h"
#include "scenes/characters/Enemies/Bosses/Cycles/GoblinWarlordBossCycle.h"
#include "scenes/characters/Enemies/Bosses/Cycles/GraveLichBossCycle.h"
#include "scenes/characters/Enemies/Bosses/Cycles/MinotaurBossCycle.h"
#include "scenes/characters/Enemies/Bosses/Cycles/SlimeBossCycle.h"
#include "scenes/characters/Enemies/Bosses/Cycles/StoneGolemBossCycle.h"
#include "scenes/characters/Enemies/Bosses/Cycles/ThornDragonBossCycle.h"

namespace game {

namespace {
// clang-format off
constexpr std::array<BossCycle, 11> kCycles = {{
    {"slime_boss",           &SlimeBossCycle::run,          nullptr,                    true},
    {"green_slime_boss",     &SlimeBossCycle::run,          nullptr,                    true},
    {"minotaur_boss",        &MinotaurBossCycle::run,       &MinotaurBossCycle::draw,   false},
    {"stone_golem_boss",     &StoneGolemBossCycle::run,     &StoneGolemBossCycle::draw, false},
    {"forest_guardian_boss", &ForestGuardianBossCycle::run, nullptr,                    false},
    {"cyclops_boss",         &CyclopsBossCycle::run,        &CyclopsBossCycle::draw,    false},
    {"goblin_warlord_boss",  &GoblinWarlordBossCycle::run,  nullptr,                    false},
    {"dire_werewolf_boss",   &DireWerewolfBossCycle::run,   nullptr,                    false},
    {"grave_lich_boss",      &GraveLichBossCycle::run,      nullptr,                    false},
    {"thorn_dragon_boss",    &ThornDragonBossCycle::run,    nullptr,                    false},
    {"abyss_demon_boss",     &AbyssDemonBossCycle::run,     nullptr,                    false},
}};
// clang-format on
}  // namespace

// The result points into the static table, so it stays valid for the whole run of the program and
// is not the caller's to free.
const BossCycle* find_boss_cycle(std::string_view id) {
    // Whole ids are compared, so "slime_boss" does not match "green_slime_boss"; if an id stood in
    // two rows, the first would win.
    for (const BossCycle& c : kCycles)
        if (c.id == id) return &c;
    // There is no fallback row, so the result has to be tested before run is called through it.
    return nullptr;
}

}  // namespace game
