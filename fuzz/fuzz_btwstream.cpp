// Any bytes as a declaration file: the reader must answer true or false, never crash, never read
// outside the buffer and never allocate beyond what the input can justify.

#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "storage/TBtwStream.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool klaar = [] {
        vaxito::ZetStil(true);
        vaxito::ZetInstellingenMap(
            "/dev/null/geen-log"); // no log file: every attempt fails at once
        return true;
    }();
    (void)klaar;
    auto a = vaxito::MaakAangifte();
    vaxito::TBtwStream s(*a);
    s.LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size));
    s.GetDataFromStream();
    vaxito::TBtwStream vorig(*a);
    vorig.LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size));
    vorig.HaalAangifteVorigJaarVolledigOp(true, false);
    return 0;
}
