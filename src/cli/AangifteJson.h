#pragma once
// The declaration as a JSON document (UTF-8), both ways. Export writes every slot that is not
// empty or zero; import starts from a new declaration, so a missing key keeps its default. An
// unknown key, a wrong type or a value that does not fit its slot is an error naming the key.

#include "model/Aangifte.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace vaxito {

class JsonFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a JSON text; throws nlohmann's parse error for bad syntax, and JsonFout naming the key
// when an object has the same key twice (a later one would silently win).
nlohmann::json LeesJson(const std::string& tekst);

nlohmann::ordered_json NaarJson(const Aangifte& a);
// Fills a from the document; throws JsonFout naming the offending key.
void UitJson(const nlohmann::json& doc, Aangifte& a);

// What the program computed for the current periods ("berekend").
nlohmann::ordered_json BerekendJson(const Aangifte& a);
// The warning list of a soort as an array of {"niveau", "tekst", "pagina"}.
nlohmann::ordered_json WaarschuwingenJson(const Aangifte& a, int soort, bool& verzendbaar);

// Helpers shared with the command that sets single slots.
std::string TekstVoorSlot(const std::string& utf8, std::size_t capaciteit,
                          const std::string& sleutel);

} // namespace vaxito
