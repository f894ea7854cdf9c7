// Any bytes as an answer of the VIES service: the reader must classify it, never crash and never
// read outside the buffer.

#include "vies/ViesSoap.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    vaxito::TSoapResult r;
    vaxito::LeesViesAntwoord(xml, false, r);
    vaxito::LeesViesAntwoord(xml, true, r);
    return 0;
}
