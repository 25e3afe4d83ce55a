// Opening the data files the program reads: help pages and Peg boards line
// by line, images whole. No SDL here, so the models can use it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace Morvath_Zendrel {

// Opens path for reading only when it is a regular file; null otherwise, as
// for a missing file. Opening a FIFO would block until something writes to
// it, and a device such as /dev/zero never ends.
FILE* openRegularFile(const char* path);

// The whole of the regular file at path in bytes, when it holds at most limit
// bytes; false (and bytes empty) for a file openRegularFile refuses, a longer
// one, or one that cannot be read. A longer file is refused without reading
// it, one that grows while it is read after at most limit + 1 bytes.
bool readRegularFile(const char* path, size_t limit, std::string& bytes);

}  // namespace Morvath_Zendrel
