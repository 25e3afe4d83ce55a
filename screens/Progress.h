// The two values that live for the whole run and decide whether Life opens.
#pragma once

#include <cstdint>

namespace Morvath_Zendrel {

// Exclusive-or of the name bytes of every help page loaded so far (0..255).
extern int32_t helpTrail;

// Peg games won at level 2; the menu sets it to 2 when it opens Life.
extern int32_t pegWins;

// The value helpTrail must hold for the menu to open Life: the pages
// "top", "panel", "flipflop", "tile", "maze" read in that order give it.
constexpr int32_t lifeUnlockValue = 0;

}  // namespace Morvath_Zendrel
