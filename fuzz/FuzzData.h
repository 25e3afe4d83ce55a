// A private data folder for a fuzz target: the target runs from
// <tmp>/run/here so that "../../data/" is <tmp>/data, where each input is
// written as the file the program reads.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

inline std::string enterFuzzDataFolder()
{
    char pattern[] = "/tmp/zendrel-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        std::abort();
    const std::string root = made;
    for (const char* sub : {"/data", "/run", "/run/here"})
        mkdir((root + sub).c_str(), 0700);
    if (chdir((root + "/run/here").c_str()) != 0)
        std::abort();
    return root + "/data/";
}

inline void writeFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

// Links every shipped image (the font among them) into the private data
// folder, so that picture and text commands draw for real.
inline void linkShippedImages(const std::string& folder)
{
    DIR* shipped = opendir(ZENDREL_DATA_DIR);
    if (!shipped)
        std::abort();
    while (const dirent* entry = readdir(shipped)) {
        const size_t length = std::strlen(entry->d_name);
        if (length > 4 && std::strcmp(entry->d_name + length - 4, ".png") == 0)
            symlink((std::string(ZENDREL_DATA_DIR "/") + entry->d_name).c_str(), (folder + entry->d_name).c_str());
    }
    closedir(shipped);
}
