#pragma once
// Internal to the XBRL writer: the named contexts of an instance.

#include "submission/TXContext_p.h"

#include <memory>
#include <string>
#include <vector>

namespace vaxito {

// The named contexts of an instance, searched by name.
class TContextList {
public:
    TXContext* MakeNewContext(TTaxData* taxData, const std::string& naam,
                              const std::string& identifier, const std::string& begin,
                              const std::string& eind);
    TXContext* Zoek(const std::string& id) const;
    const std::vector<std::unique_ptr<TXContext>>& lijst() const { return lijst_; }
    void Clear() { lijst_.clear(); }

private:
    std::vector<std::unique_ptr<TXContext>> lijst_; // in creation order
};

} // namespace vaxito
