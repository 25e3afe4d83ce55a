// The settings the program hands SDL through the environment before SDL
// starts. A variable the user has set already keeps the user's value.
#pragma once

#include <cstddef>

namespace Morvath_Zendrel {

struct EnvironmentDefault {
    const char* name;
    const char* value;
};

// The program's defaults, in the order they are applied.
extern const EnvironmentDefault environmentDefaults[];
extern const std::size_t environmentDefaultCount;

// Sets every default the environment does not name yet; a variable that is
// set, even to an empty value, is left as it is.
void applyEnvironmentDefaults();

}  // namespace Morvath_Zendrel
