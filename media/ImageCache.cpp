// The data images the screens draw, decoded once for the run.
#include "media/ImageCache.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "media/Video.h"

namespace Morvath_Zendrel {

namespace {

// What tells one version of a file from another.
struct FileIdentity {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t seconds = 0, nanoseconds = 0;
    bool operator==(const FileIdentity& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && seconds == o.seconds &&
               nanoseconds == o.nanoseconds;
    }
};

struct Entry {
    std::string name;
    bool convert;
    FileIdentity file;
    SDL_Surface* image;
    size_t bytes;
    int holds;
    uint64_t lastUse;
    // False once the file has changed: the image is freed when its last
    // holder lets go, and never handed out again.
    bool current;
};

struct Cache {
    std::vector<Entry> entries;
    uint64_t uses = 0;
    size_t bound = imageCacheBytes;
    std::vector<std::string> warm;  // the first waits longest
};

// Never destroyed: what it keeps stays reachable until the shell empties it.
Cache& cache()
{
    static Cache* kept = new Cache;
    return *kept;
}

bool identify(const char* name, FileIdentity& file)
{
    struct stat info;
    if (stat((std::string("../../data/") + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    file.device = uint64_t(info.st_dev);
    file.inode = uint64_t(info.st_ino);
    file.size = uint64_t(info.st_size);
    file.seconds = int64_t(info.st_mtim.tv_sec);
    file.nanoseconds = int64_t(info.st_mtim.tv_nsec);
    return true;
}

void erase(size_t i)
{
    std::vector<Entry>& entries = cache().entries;
    freeImage(entries[i].image);
    entries.erase(entries.begin() + long(i));
}

// Frees the idle images unused longest until the rest fit the bound.
void trim()
{
    std::vector<Entry>& entries = cache().entries;
    while (idleImageBytes() > cache().bound) {
        size_t oldest = entries.size();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].holds == 0 && (oldest == entries.size() || entries[i].lastUse < entries[oldest].lastUse))
                oldest = i;
        }
        erase(oldest);
    }
}

}  // namespace

SDL_Surface* holdImage(const char* name, bool convert)
{
    Cache& c = cache();
    FileIdentity file;
    const bool known = identify(name, file);
    for (size_t i = 0; i < c.entries.size(); ++i) {
        Entry& entry = c.entries[i];
        if (!entry.current || entry.name != name || entry.convert != convert)
            continue;
        if (known && entry.file == file) {
            ++entry.holds;
            entry.lastUse = ++c.uses;
            return entry.image;
        }
        entry.current = false;
        if (entry.holds == 0)
            erase(i);
        break;
    }
    SDL_Surface* image = loadImage(name, convert);
    if (!image)
        return nullptr;
    // A file that could not be told apart from its next version is never
    // handed out again.
    c.entries.push_back({name, convert, file, image, size_t(image->pitch) * size_t(image->h), 1, ++c.uses, known});
    return image;
}

void letGo(SDL_Surface*& image)
{
    if (!image)
        return;
    std::vector<Entry>& entries = cache().entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].image != image)
            continue;
        if (--entries[i].holds == 0 && !entries[i].current)
            erase(i);
        image = nullptr;
        trim();
        return;
    }
    freeImage(image);
}

void setImageCacheBytes(size_t bytes)
{
    cache().bound = bytes;
    trim();
}

void warmAhead(const char* const* names, size_t count)
{
    std::vector<std::string>& warm = cache().warm;
    for (size_t i = 0; i < count; ++i) {
        if (names[i] && std::find(warm.begin(), warm.end(), names[i]) == warm.end())
            warm.push_back(names[i]);
    }
}

bool warmNextImage()
{
    std::vector<std::string>& warm = cache().warm;
    if (warm.empty())
        return false;
    const std::string name = warm.front();
    warm.erase(warm.begin());
    // Held and let go: decoded unless the cache has it, then kept for nobody.
    SDL_Surface* image = holdImage(name.c_str());
    letGo(image);
    return true;
}

void emptyImageCache()
{
    cache().warm.clear();
    std::vector<Entry>& entries = cache().entries;
    for (size_t i = entries.size(); i-- > 0;) {
        if (entries[i].holds == 0)
            erase(i);
    }
}

size_t idleImageBytes()
{
    size_t bytes = 0;
    for (const Entry& entry : cache().entries)
        bytes += entry.holds == 0 ? entry.bytes : 0;
    return bytes;
}

size_t cachedImages() { return cache().entries.size(); }

}  // namespace Morvath_Zendrel
