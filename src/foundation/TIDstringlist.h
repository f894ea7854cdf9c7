#pragma once
// A list of texts, each owning one 32-bit identifier.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vaxito {

class TIDstringlist {
public:
    void Add(std::string tekst, std::int32_t id) { items_.emplace_back(std::move(tekst), id); }
    void Delete(std::size_t index) {
        if (index < items_.size()) items_.erase(items_.begin() + static_cast<long>(index));
    }
    void Clear() { items_.clear(); }
    std::size_t Count() const { return items_.size(); }
    const std::string& Strings(std::size_t index) const { return items_.at(index).first; }
    // 0 for an index outside the list.
    std::int32_t ID(std::size_t index) const {
        return index < items_.size() ? items_[index].second : 0;
    }

private:
    std::vector<std::pair<std::string, std::int32_t>> items_;
};

} // namespace vaxito
