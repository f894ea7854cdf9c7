#pragma once
// Reading delimited text files: the bytes of the file to Windows-1252 lines, the choice of the
// delimiter, and the fields of one line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vaxito {

// The character sets an import file may come in.
enum class CsvCodering { Cp1252, Utf8, Utf8Bom, Utf16LE, Utf16BE };

struct CsvTekst {
    std::vector<std::string> regels; // Windows-1252, without their line ends
    CsvCodering codering = CsvCodering::Cp1252;
};

// The bytes of a file as Windows-1252 lines. A UTF-8 or UTF-16 byte-order mark decides the
// character set; without one, text that is well-formed UTF-8 and holds characters outside ASCII
// is read as UTF-8, anything else as Windows-1252. Characters that Windows-1252 cannot hold become
// "?". Lines end in CR LF, LF or CR; a last line without line end counts too.
CsvTekst DecodeerCsv(std::string_view bytes);

// The most frequent of ";", "," and TAB over all lines; on equal counts ";" goes before "," and
// "," before TAB. Text without any of them gives ";".
char BepaalScheidingsteken(const std::vector<std::string>& regels);

// The most fields a line may have. The known columns are 17; a bookkeeping export may add columns
// of its own, but not this many. The limit keeps a line of nothing but delimiters from becoming
// millions of fields.
constexpr std::size_t kMaxCsvVelden = 1000;

// The fields of one line. Blanks and control characters at both ends of the line and of every
// field are dropped (the delimiter itself excepted). A field in double quotes may hold the
// delimiter, and "" inside it stands for one quote; a field whose opening quote is not closed
// keeps the text up to the next delimiter without that quote. An empty field becomes one blank;
// a delimiter at the end of the line adds no field. At most maxVelden fields are read: false when
// the line has more, with the first maxVelden in lijst.
bool SplitsRegel(std::string_view regel, char scheidingsteken, std::vector<std::string>& lijst,
                 std::size_t maxVelden = kMaxCsvVelden);

// The text between blanks and control characters at both ends.
std::string_view TrimCsv(std::string_view tekst);

// The position of the first control character (a byte below the blank, NUL included) in the
// text, or npos. A trimmed cell may still hold them inside.
std::size_t EersteStuurteken(std::string_view tekst);

} // namespace vaxito
