#pragma once
// Test support shared by every test program: reading a declaration as opening a document does,
// and write access to the records that tests build by hand.

#include "model/AangifteSchrijver_p.h"
#include "model/BtwBerekening.h"
#include "storage/TBtwStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vaxito::test {

// Reads a declaration file and recalculates it, as opening a document does; a failure is a test
// failure with the reader's message.
inline bool LeesEnBereken(const std::filesystem::path& pad, Aangifte& a) {
    std::string fout;
    if (!LeesAangifte(pad, a, fout)) {
        ADD_FAILURE() << fout;
        return false;
    }
    BerekenAlles(a);
    return true;
}

// The ICP list of a period, to fill by hand in a test.
inline TICPData& IcpLijst(Aangifte& a, int icpIndex) {
    return AangifteSchrijver(a).Icp(icpIndex);
}

} // namespace vaxito::test
