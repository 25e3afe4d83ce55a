// Data images decoded once for as long as their holder keeps them: each kept
// with the identity of the file it came from, and decoded again only when
// that file has changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace Morvath_Zendrel {

class ImageShelf {
public:
    // Holds at most maxBytes of pixels; past that the images held longest
    // without use are dropped (and decoded again when asked for).
    explicit ImageShelf(size_t maxBytes);
    ~ImageShelf();

    // The image loadImage(name, convert) gives, owned by the shelf: valid
    // until the next get or clear. Null for a file that cannot be loaded.
    SDL_Surface* get(const char* name, bool convert);

    // Frees every image.
    void clear();

    size_t bytes() const { return held; }

private:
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
        bool known;
        FileIdentity file;
        SDL_Surface* image;
        size_t bytes;
        uint64_t lastUse;
    };
    static bool identify(const std::string& name, FileIdentity& file);
    void drop(size_t i);

    size_t maxBytes;
    size_t held = 0;
    uint64_t uses = 0;
    std::vector<Entry> entries;

    ImageShelf(const ImageShelf&) = delete;
    ImageShelf& operator=(const ImageShelf&) = delete;
};

}  // namespace Morvath_Zendrel
