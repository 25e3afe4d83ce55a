// Data images decoded once for as long as their holder keeps them.
#include "shell/ImageShelf.h"

#include <SDL.h>
#include <sys/stat.h>

#include "shell/Video.h"

namespace Morvath_Zendrel {

ImageShelf::ImageShelf(size_t maxBytes) : maxBytes(maxBytes) {}

ImageShelf::~ImageShelf() { clear(); }

void ImageShelf::clear()
{
    for (Entry& entry : entries)
        freeImage(entry.image);
    entries.clear();
    held = 0;
}

bool ImageShelf::identify(const std::string& name, FileIdentity& file)
{
    struct stat info;
    if (stat(("../../data/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    file.device = uint64_t(info.st_dev);
    file.inode = uint64_t(info.st_ino);
    file.size = uint64_t(info.st_size);
    file.seconds = int64_t(info.st_mtim.tv_sec);
    file.nanoseconds = int64_t(info.st_mtim.tv_nsec);
    return true;
}

void ImageShelf::drop(size_t i)
{
    held -= entries[i].bytes;
    freeImage(entries[i].image);
    entries.erase(entries.begin() + long(i));
}

SDL_Surface* ImageShelf::get(const char* name, bool convert)
{
    FileIdentity file;
    const bool known = identify(name, file);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name != name || entries[i].convert != convert)
            continue;
        if (known && entries[i].known && entries[i].file == file) {
            entries[i].lastUse = ++uses;
            return entries[i].image;
        }
        drop(i);
        break;
    }
    // A file that is not there is asked of the loader every time: it says
    // what such a file gives. One that could not be told apart from its next
    // version is kept only until it is asked for again.
    SDL_Surface* image = loadImage(name, convert);
    if (!image)
        return nullptr;
    const size_t bytes = size_t(image->pitch) * size_t(image->h);
    while (held + bytes > maxBytes && !entries.empty()) {
        size_t oldest = 0;
        for (size_t i = 1; i < entries.size(); ++i) {
            if (entries[i].lastUse < entries[oldest].lastUse)
                oldest = i;
        }
        drop(oldest);
    }
    entries.push_back({name, convert, known, file, image, bytes, ++uses});
    held += bytes;
    return image;
}

}  // namespace Morvath_Zendrel
