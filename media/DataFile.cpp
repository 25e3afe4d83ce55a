// Opening the data files the program reads line by line.
#include "media/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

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
    FILE* file = openRegularFile(path);
    if (!file)
        return false;
    // Room for the whole file at once (an image's bytes are copied once, not
    // each time the string grows), and one byte past the limit, which tells a
    // file that is too long, also one that grows while it is read.
    struct stat about;
    if (fstat(fileno(file), &about) == 0 && about.st_size > 0)
        bytes.reserve(std::min(size_t(about.st_size), limit) + 1);
    char buffer[65536];
    size_t got = 0;
    while (bytes.size() <= limit && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    const bool whole = !std::ferror(file) && bytes.size() <= limit;
    std::fclose(file);
    if (!whole)
        bytes.clear();
    return whole;
}

}  // namespace Morvath_Zendrel
