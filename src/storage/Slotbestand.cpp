#include "storage/Slotbestand.h"

#include <system_error>

namespace vaxito {

std::filesystem::path SlotbestandVan(const std::filesystem::path& aangifte) {
    // The lock shares the declaration's year letters: "O21a" -> "O21$", "O20a" -> "O20$".
    std::string ext = aangifte.extension().string();
    if (ext.size() >= 4)
        ext = ext.substr(0, 4) + "$";
    else
        ext += "$";
    std::filesystem::path slot = aangifte;
    slot.replace_extension(ext);
    return slot;
}

bool AangifteInGebruik(const std::filesystem::path& aangifte) {
    std::error_code ec;
    return std::filesystem::exists(SlotbestandVan(aangifte), ec);
}

} // namespace vaxito
