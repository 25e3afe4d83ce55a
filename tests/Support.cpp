// The shared test fixtures that need more than a header.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "support/Recording.h"

namespace Morvath_Zendrel {
namespace testing_support {

DataDir::DataDir()
{
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd))
        previous = cwd;
    // mkdtemp writes the chosen name over the Xs, so this has to be a writable array.
    char pattern[] = "/tmp/zendrel-data-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        throw std::runtime_error("mkdtemp failed");
    root = made;
    // Two levels below root, so that ../../data/ seen from the working directory is root/data.
    const std::string run = root + "/run/here";
    std::system(("mkdir -p '" + run + "' '" + root + "/data'").c_str());
    if (chdir(run.c_str()) != 0)
        throw std::runtime_error("chdir failed");
}

DataDir::~DataDir()
{
    // Goes back before the folder is removed; previous is empty if getcwd failed, and then no
    // return is tried.
    if (!previous.empty() && chdir(previous.c_str()) != 0)
        std::perror("chdir");
    std::system(("rm -rf '" + root + "'").c_str());
}

void DataDir::put(const std::string& name, const std::string& contents) const
{
    // The temporary stream closes at the end of the statement, so the file is complete when put
    // returns.
    std::ofstream(root + "/data/" + name, std::ios::binary) << contents;
}

void DataDir::copyShipped(const std::string& name) const
{
    std::ifstream in(std::string(ZENDREL_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    std::ofstream(root + "/data/" + name, std::ios::binary) << in.rdbuf();
}

}  // namespace testing_support
}  // namespace Morvath_Zendrel
