#pragma once
// The duplicate-tuple check of an ICP statement instance: two occurrences of the same tuple with
// the same content would be two identical lines at the tax authority. The instance is parsed
// once; occurrences are hashed per tuple, so a statement of 12000 lines is checked at once.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace vaxito {

class TXbrlDblBTW {
public:
    // Progress "Check dubbele tuples: n van m"; called every tenth occurrence. False cancels.
    std::function<bool(const std::string& tekst)> voortgang;
    const std::atomic<bool>* annuleer = nullptr;

    // Checks the instance; true when it holds no duplicates. A parse error ends the check without
    // findings. Findings and a cancel message are in meldingen.
    bool Controleer(const std::string& instantie);

    std::vector<std::string> meldingen;
    bool gestopt = false;
};

} // namespace vaxito
