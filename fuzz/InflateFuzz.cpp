// Any bytes to the web build's inflater, which reads each image of the pack
// (an image file of the data folder can hold anything): the first two bytes
// say how long the output must be, the rest is the stream. Every write must
// stay inside the output and every read inside the stream, each its own
// allocation checked by the address sanitizer, and a stream taken as whole
// must inflate to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "media/web/Inflate.h"

using namespace Morvath_Zendrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t outSize = size_t(data[0] | data[1] << 8);
    const std::vector<unsigned char> stream(data + 2, data + size);
    std::vector<unsigned char> out(outSize), again(outSize);
    if (inflateRaw(stream.data(), stream.size(), out.data(), outSize)) {
        if (!inflateRaw(stream.data(), stream.size(), again.data(), outSize) || out != again)
            std::abort();
    }
    return 0;
}
