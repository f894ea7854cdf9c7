#pragma once
// The rules of the dialog "Nieuwe aangifte een naam geven": which characters a declaration's name
// may hold, and when a typed name is accepted. The dialog binds its field to these rules.

#include <filesystem>
#include <string>
#include <string_view>

namespace vaxito {

class NieuweAangifteNaam {
public:
    static constexpr const char* kTitel = "Nieuwe aangifte een naam geven";
    static constexpr const char* kHelpSleutel = "Nieuw_bestand";
    static constexpr const char* kKiezerTitel = "Opslaggebied aangifte";
    static constexpr int kMaxLengte = 40;

    // Printable ASCII without the characters that file systems or the shell treat specially:
    // no double quote, "*", ".", "/", ":", "<", ">", "?", "\" or "|".
    static bool TekenToegestaan(unsigned char c);
    // The text reduced to the allowed characters, trimmed, and cut to the field's length.
    static std::string Schoon(std::string_view tekst);

    explicit NieuweAangifteNaam(std::filesystem::path map) : map_(std::move(map)) {}

    const std::filesystem::path& Map() const { return map_; }
    void ZetMap(std::filesystem::path map) { map_ = std::move(map); }

    // The OK button. Tells the user what is wrong and answers false, or accepts the name and
    // answers true. A field that held other characters is replaced by its cleaned text.
    bool Accepteer(std::string& veldTekst);

    const std::string& Naam() const { return naam_; }
    // The new declaration file: folder + name + ".O21a".
    std::filesystem::path Bestand() const;

private:
    std::filesystem::path map_;
    std::string naam_;
};

} // namespace vaxito
