#pragma once
// The office data: the adviser's office, its address and the contact person for submissions, in
// the 39-line file "Kant2021" shared with the other programs of the family. The whole file is
// read and written back, so lines this program does not edit survive unchanged.

#include <array>
#include <filesystem>
#include <string>

namespace vaxito {

struct Kantoor {
    // The 39 lines as text, Windows-1252, line 1 at index 0 (lines 18 and 19 are the tax offices'
    // identifiers as decimal numbers).
    std::array<std::string, 39> regels;
    std::string regeleinde = "\r\n"; // kept as the file had it

    // The tax offices' identifiers (lines 18 and 19), read as at most three digits.
    int Belastingkantoor(int n) const;

    // The fields by name.
    std::string& Naam1() { return regels[0]; }
    std::string& Naam2() { return regels[1]; }
    std::string& Becon() { return regels[10]; }
    std::string& Telefoon() { return regels[11]; }
    std::string& Email() { return regels[19]; }
    std::string& ContactBecon() { return regels[21]; }
    std::string& ContactVoorletters() { return regels[32]; }
    std::string& ContactTussenvoegsel() { return regels[33]; }
    std::string& ContactAchternaam() { return regels[34]; }
    std::string& Koepelorganisatie() { return regels[38]; }
    const std::string& Koepelorganisatie() const { return regels[38]; }
};

inline const std::string kKantoorBestand = "Kant2021";

// Reads the file from the folder; false when there is none (the fields stay empty). An unusable
// folder is an error ("Opslaggebied kantoorgegevens:\r\n" + reason), logged and reported.
bool LeesKantoor(const std::filesystem::path& map, Kantoor& k);
// Writes all 39 lines, atomically.
bool SchrijfKantoor(const std::filesystem::path& map, const Kantoor& k);

// The Becon check of the office dialog: six digits, at least 100000, weighted check digit.
bool KantoorBeconGeldig(const std::string& tekst);

} // namespace vaxito
