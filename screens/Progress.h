// The two values that live for the whole run and decide whether Life opens.
#pragma once

#include <cstdint>

namespace Morvath_Zendrel {

// Exclusive-or of the name bytes of every help page loaded so far (0..255).
extern int32_t helpTrail;

// Peg games won at level 2; the menu sets it to 2 when it opens Life.
extern int32_t pegWins;

// The value helpTrail must hold for the menu to open Life: a fresh run's
// help opened on "top", then "about", then the picture on it that leads to
// "sixth" ('t'^'o'^'p' ^ 'a'^'b'^'o'^'u'^'t' ^ 's'^'i'^'x'^'t'^'h').
constexpr int32_t lifeUnlockValue = 120;

}  // namespace Morvath_Zendrel
