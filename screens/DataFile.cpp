// Opening the data files the program reads line by line.
#include "screens/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace Morvath_Zendrel
