// Opening the data files the program reads line by line.
#include "media/DataFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace Morvath_Zendrel {

FILE* openRegularFile(const char* path)
{
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat about;
    if (fstat(fd, &about) != 0 || !S_ISREG(about.st_mode)) {
        close(fd);
        return nullptr;
    }
    FILE* file = fdopen(fd, "r");
    if (!file)
        close(fd);
    return file;
}

bool readRegularFile(const char* path, size_t limit, std::string& bytes)
{
    bytes.clear();
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A file longer than the limit is refused before a byte of it is read.
    // Otherwise it is read straight into room for all of it (an image's bytes
    // are copied once), asking for no more than one byte past the limit in
    // all, which tells a file that grows while it is read.
    struct stat about;
    bool whole = fstat(fd, &about) == 0 && S_ISREG(about.st_mode) && about.st_size >= 0 &&
                 uint64_t(about.st_size) <= limit;
    size_t got = 0;
    if (whole)
        bytes.resize(size_t(about.st_size) + 1);
    while (whole) {
        if (got == bytes.size()) {
            if (got > limit)
                break;
            bytes.resize(std::min(limit + 1, got + std::max<size_t>(got, 65536)));
        }
        const ssize_t n = read(fd, &bytes[got], bytes.size() - got);
        if (n == 0)
            break;
        if (n < 0 && errno != EINTR)
            whole = false;
        else if (n > 0)
            got += size_t(n);
    }
    close(fd);
    whole = whole && got <= limit;
    bytes.resize(whole ? got : 0);
    return whole;
}

}  // namespace Morvath_Zendrel
