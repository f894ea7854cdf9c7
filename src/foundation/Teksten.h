#pragma once
// Mechanical text functions. Texts are Windows-1252 bytes; "blank" means the space character only,
// and case conversion touches ASCII letters only.

#include <string>
#include <string_view>
#include <vector>

namespace vaxito {

std::string VulLinks(std::string_view tekst, char teken, int lengte);
std::string VulRechts(std::string_view tekst, char teken, int lengte);
std::string NulOpvullen(long long getal, int breedte);
std::string SpatiesLinks(std::string_view tekst, int lengte);
std::string SpatiesRechts(std::string_view tekst, int lengte);
std::string Spaties(int n);

std::string TrimLinks(std::string_view tekst);
std::string TrimRechts(std::string_view tekst);
std::string Trim(std::string_view tekst);

std::string AlleenTekens(std::string_view tekst, std::string_view verzameling);
std::string AlleenCijfers(std::string_view tekst);
bool IsCijfers(std::string_view tekst); // non-empty and digits only
std::string Hoofdletters(std::string_view tekst);
std::string Kleineletters(std::string_view tekst);
std::string EersteHoofdletter(std::string_view tekst);
std::string UnderscoreNaarSpatie(std::string_view tekst);
std::string SpatieNaarUnderscore(std::string_view tekst);
std::string VerwijderEerste(std::string_view tekst, std::string_view deel); // case-insensitive
bool BevatTekst(std::string_view tekst, std::string_view deel);             // case-insensitive
bool EindigtOp(std::string_view tekst, std::string_view einde);             // case-insensitive
bool GelijkTekst(std::string_view a, std::string_view b);                   // case-insensitive
int EerstePositie(std::string_view deel, std::string_view tekst); // 1-based, 0 when absent
int LaatstePositie(std::string_view deel, std::string_view tekst);

std::string Normaliseer(std::string_view tekst);
bool ZelfdeGenormaliseerd(std::string_view a, std::string_view b);
bool BevatGenormaliseerd(std::string_view a, std::string_view b);

std::string Woord(int n, std::string_view tekst, std::string_view scheiders);
void SplitsInLijst(std::string_view tekst, std::string_view scheiders,
                   std::vector<std::string>& lijst);
void SplitsOpTeken(std::string_view tekst, char teken, std::vector<std::string>& lijst);

// The lines of a text file, without their line ends: CR LF, LF and CR alone (older Mac files)
// each end a line; a last line without line end counts too.
std::vector<std::string> TekstRegels(std::string_view bytes);
// The length of the line that starts at begin, with its line end (as TekstRegels splits).
std::size_t RegelLengte(std::string_view bytes, std::size_t begin);
// The line end of the text's first line: "\r\n", "\n" or "\r"; CR LF for a text without line
// ends, as the files shared with Windows programs have them.
std::string Regeleinde(std::string_view bytes);

extern const std::string kUrlStandaardSet;
std::string UrlCodeer(std::string_view tekst, std::string_view verzameling = kUrlStandaardSet);

int VergelijkVersie(std::string_view a, std::string_view b);

// Paths written on Windows ("\") and here ("/") are both understood.
std::string MapDeel(std::string_view pad);          // up to and including the last ":", "\" or "/"
std::string BestandsNaamDeel(std::string_view pad); // after it
std::string ExtensieDeel(std::string_view pad);     // ".ext", or empty
std::string VoegExtensieToe(std::string_view pad, std::string_view extensie);
std::string VerwijderExtensie(std::string_view pad);
std::string MetSlash(std::string_view pad);
std::string ZonderSlash(std::string_view pad);
bool PadGeldig(std::string_view pad);

} // namespace vaxito
