#pragma once
// Conversion between the Windows-1252 bytes that stored data uses and UTF-8 at the edges of the
// program (user interface, JSON, log output, UTF-8 input files).

#include <string>
#include <string_view>

namespace vaxito {

// Every byte maps to one code point; the five bytes that Windows-1252 leaves undefined map to
// the C1 control of the same value, as the platform's own conversion does.
std::string Cp1252NaarUtf8(std::string_view cp1252);

// Characters that Windows-1252 cannot hold, and malformed UTF-8, become "?".
std::string Utf8NaarCp1252(std::string_view utf8);

// True when the text is well-formed UTF-8 and every character fits in Windows-1252.
bool PastInCp1252(std::string_view utf8);

} // namespace vaxito
