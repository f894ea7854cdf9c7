/*
 * Keeps the recent-files list as a vector of at most kMax paths. The list is read from and written
 * to numbered settings keys through the caller's callbacks. Bijwerken puts the open document, or
 * an empty entry, in front and then removes later duplicates. Opschonen and LegeEersteRegel tidy
 * the list at start-up.
 */
#include "framework/RecenteBestanden.h"

#include "foundation/Teksten.h"

namespace vaxito {

void TRecenteBestanden::Lees(const Lezer& lees) {
    items_.clear();
    for (int i = 0; i < kMax; ++i) {
        std::string w = lees("Bestandsnaam" + std::to_string(i));
        // Empty keys are skipped, so a gap at key 3 moves the later entries up by one.
        if (!w.empty()) items_.push_back(std::move(w));
    }
}

void TRecenteBestanden::Schrijf(const Schrijver& schrijf) const {
    for (int i = 0; i < kMax; ++i) schrijf("Bestandsnaam" + std::to_string(i), Item(i));
}

std::string TRecenteBestanden::Item(int i) const {
    if (i < 0 || i >= static_cast<int>(items_.size())) return {};
    return items_[static_cast<std::size_t>(i)];
}

void TRecenteBestanden::Bijwerken(const std::string& document) {
    if (!document.empty()) {
        // An empty entry 0 means that no document is open. Opening a document fills that entry
        // instead of pushing the empty entry down the list.
        if (!items_.empty() && items_.front().empty())
            items_.front() = document;
        else
            items_.insert(items_.begin(), document);
    } else if (items_.empty() || !items_.front().empty()) {
        items_.insert(items_.begin(), std::string());
    }
    // For each non-empty entry, the scan from the back erases equal later entries, so the copy
    // nearest the front survives: {"a", "b", "A"} becomes {"a", "b"}.
    for (std::size_t i = 0; i < items_.size(); ++i)
        for (std::size_t j = items_.size(); j-- > i + 1;)
            if (!items_[i].empty() && GelijkTekst(items_[i], items_[j]))
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(j));
    // Deduplication runs before the cut, so a duplicate removed above frees a place for an older
    // entry.
    if (items_.size() > static_cast<std::size_t>(kMax)) items_.resize(kMax);
}

void TRecenteBestanden::Opschonen(const std::function<bool(const std::string&)>& bestaat,
                                  const std::function<bool(const std::string&)>& verwisselbaar) {
    // The loop stops before index 0, so the current entry is never dropped, even when it is empty.
    for (std::size_t i = items_.size(); i-- > 1;) {
        const std::string& w = items_[i];
        if (w.empty() || (!verwisselbaar(w) && !bestaat(w)))
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TRecenteBestanden::LegeEersteRegel() {
    if (items_.empty() || !items_.front().empty()) items_.insert(items_.begin(), std::string());
    if (items_.size() > static_cast<std::size_t>(kMax)) items_.resize(kMax);
}

bool OpVerwisselbareSchijf(const std::string& pad) {
    for (const char* wortel : {"/media/", "/run/media/", "/mnt/"})
        if (pad.rfind(wortel, 0) == 0) return true;
    return false;
}

} // namespace vaxito
