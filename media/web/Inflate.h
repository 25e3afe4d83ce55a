// Raw deflate streams (RFC 1951) turned back into their bytes. The web
// build's pack holds each image deflated on its own (web/pack-images.js), and
// the program inflates one when it first needs it, so the page inflates
// nothing before the program starts and never the images no screen shows.
#pragma once

#include <cstddef>

namespace Morvath_Zendrel {

// Inflates the raw deflate stream in[0, inSize) into out, which must come out
// exactly outSize bytes long. False for a stream that is broken (a reserved
// block type, a stored length that is not its complement's, a code no table
// holds, a distance back past the start), that ends early, or that gives more
// or fewer bytes than outSize; out then holds whatever was inflated so far.
bool inflateRaw(const unsigned char* in, size_t inSize, unsigned char* out, size_t outSize);

}  // namespace Morvath_Zendrel
