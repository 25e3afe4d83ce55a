// Opening the data files the program reads line by line: help pages and Peg
// boards. No SDL here, so the models can use it.
#pragma once

#include <cstdio>

namespace Morvath_Zendrel {

// Opens path for reading only when it is a regular file; null otherwise, as
// for a missing file. Opening a FIFO would block until something writes to
// it, and a device such as /dev/zero never ends.
FILE* openRegularFile(const char* path);

}  // namespace Morvath_Zendrel
