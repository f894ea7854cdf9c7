// icp-import: customer lines from a delimited text file into the current ICP period.

#include "cli/Bestanden.h"
#include "cli/Cli.h"
#include "foundation/AtomischBestand.h"
#include "foundation/Cp1252.h"
#include "import/CsvLezer.h"
#include "import/TCsvImport.h"

#include <ostream>

namespace vaxito::cli {
namespace {

const char* kIcpImportGebruik = "Gebruik: vaxito-cli icp-import FILE CSV --modus "
                                "toevoegen|overschrijven|samenvoegen [--ja] "
                                "[--scheidingsteken puntkomma|komma|tab]";

// Import files larger than this are not bookkeeping exports of at most one period's lines.
constexpr std::uintmax_t kMaxGrootte = 64u * 1024 * 1024;

// A Windows-1252 message as lines of UTF-8 text.
std::string Tekst(const std::string& cp1252) {
    // Carriage returns are dropped so that CRLF line ends become single newlines after the
    // conversion.
    std::string s;
    for (char c : cp1252)
        if (c != '\r') s += c;
    return Cp1252NaarUtf8(s);
}

const char* CoderingTekst(CsvCodering c) {
    switch (c) {
    case CsvCodering::Utf8:
        return "UTF-8";
    case CsvCodering::Utf8Bom:
        return "UTF-8 met BOM";
    case CsvCodering::Utf16LE:
        return "UTF-16 LE";
    case CsvCodering::Utf16BE:
        return "UTF-16 BE";
    case CsvCodering::Cp1252:
        // Windows-1252 is the fallback text, so any value not named above is also reported as
        // Windows-1252.
        break;
    }
    return "Windows-1252";
}

const char* TekenTekst(char c) {
    // Any character other than ';' or ',' is reported as "tab".
    return c == ';' ? "puntkomma" : c == ',' ? "komma" : "tab";
}

} // namespace

int CmdIcpImport(const std::vector<std::string>& args, Omgeving& env) {
    std::string bestand, csv, modusTekst, tekenTekst;
    bool ja = false;
    // The first two words not starting with "--" are FILE and CSV, and a third is a usage error. A
    // `--modus` or `--scheidingsteken` without a value falls to the "--" branch and is rejected.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--modus" && i + 1 < args.size())
            modusTekst = args[++i];
        else if (args[i] == "--scheidingsteken" && i + 1 < args.size())
            tekenTekst = args[++i];
        else if (args[i] == "--ja")
            ja = true;
        else if (args[i].rfind("--", 0) == 0)
            throw GebruikFout{kIcpImportGebruik};
        else if (bestand.empty())
            bestand = args[i];
        else if (csv.empty())
            csv = args[i];
        else
            throw GebruikFout{kIcpImportGebruik};
    }
    // `--modus` is required; a missing or unknown mode is a usage error.
    ImportModus modus;
    if (modusTekst == "toevoegen")
        modus = ImportModus::Toevoegen;
    else if (modusTekst == "overschrijven")
        modus = ImportModus::Overschrijven;
    else if (modusTekst == "samenvoegen")
        modus = ImportModus::Samenvoegen;
    else
        throw GebruikFout{kIcpImportGebruik};
    // 0 means no separator was given, so the import keeps the one it chooses itself. An unknown
    // name, such as "pipe", leaves 0 with non-empty text and is rejected below.
    char teken = 0;
    if (tekenTekst == "puntkomma") teken = ';';
    if (tekenTekst == "komma") teken = ',';
    if (tekenTekst == "tab") teken = '\t';
    if (bestand.empty() || csv.empty() || (!tekenTekst.empty() && teken == 0))
        throw GebruikFout{kIcpImportGebruik};

    // The declaration is opened for writing before the CSV file is read, so a declaration that
    // cannot be opened fails first.
    auto doc = OpenSchrijven(bestand, env);
    if (!doc) return kMislukt;
    const Aangifte* a = &doc->aangifte();
    std::string bytes, fout;
    // The size limit is 64 × 1024 × 1024 = 67,108,864 bytes. `LeesBestand` reports the reason in
    // `fout`.
    if (!LeesBestand(csv, bytes, fout, kMaxGrootte)) {
        env.err << fout << "\n";
        return kMislukt;
    }

    env.out << "Huidige periode: " << Tekst(ImportPeriodeOmschrijving(*a)) << "\n"
            << "Reeds ingevoerde regels: " << ImportReedsIngevoerd(*a) << "\n";
    if (!ImportVerzendTekst(*a).empty()) env.out << Tekst(ImportVerzendTekst(*a)) << "\n";

    TCsvImport import;
    import.LaadBytes(bytes);
    // Set after `LaadBytes`, so a given separator replaces the one the import chose. The report
    // below shows the separator actually used.
    if (teken) import.ZetScheidingsteken(teken);
    env.out << "Bestand: " << Zichtbaar(csv) << " (" << CoderingTekst(import.Codering())
            << ", scheidingsteken " << TekenTekst(import.Scheidingsteken()) << ")\n";
    // When the columns cannot be read, the import's warnings go to standard error and nothing is
    // changed.
    if (!import.LeesKolommen()) {
        env.err << Tekst(import.WaarschuwingenTekst()) << "\n";
        return kMislukt;
    }
    env.out << import.AantalTekst() << "\n";
    if (!import.Meldingen().empty())
        env.out << "Waarschuwingen:\n" << Tekst(import.WaarschuwingenTekst()) << "\n";

    std::string onbeantwoord;
    // With `--ja`, the question is echoed with the answer "ja" and accepted. Without it, the
    // question is remembered and refused, so a failed `ImporteerRegels` can be told apart from
    // failing data.
    auto vraag = [&](const std::string& v) {
        if (ja) {
            env.out << Tekst(v) << " ja\n";
            return true;
        }
        onbeantwoord = v;
        return false;
    };
    auto bewerking = doc->Bewerk();
    // A refusal or an error returns here before `Sluit` and before saving.
    if (!import.ImporteerRegels(bewerking.aangifte(), modus, vraag)) {
        if (!onbeantwoord.empty())
            env.err << "Niet ge\xC3\xAFmporteerd: deze vraag is niet beantwoord:\n  "
                    << Tekst(onbeantwoord) << "\nGeef --ja om haar met ja te beantwoorden.\n";
        else
            env.err << Tekst(import.WaarschuwingenTekst()) << "\n";
        return kMislukt;
    }
    // Calculation errors are only reported; unlike `import`, they do not change the exit status.
    Rekenfouten(env, bewerking.Sluit());
    for (const auto& m : import.Meldingen()) env.out << Tekst(m) << "\n";
    // Only a successful save is followed by the completion message and status 0.
    if (!Bewaar(*doc, env)) return kMislukt;
    env.out << kImportVoltooid << "\n";
    return kGelukt;
}

} // namespace vaxito::cli
