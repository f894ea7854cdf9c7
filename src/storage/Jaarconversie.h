#pragma once
// The year conversion: last year's declaration files ("O20a") carried over, one by one or many
// at once, into this year's declaration files ("O21a") in this year's storage area. Last year's
// files are only read. A run never stops on one bad file, and a file that exists already is only
// replaced when the user says so.

#include "model/Aangifte.h"
#include "storage/TBestandsbeheer.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vaxito {

class Jaarconversie {
public:
    static constexpr const char* kTitel = "Converteren";
    static constexpr int kHelpContext = 2004;
    static constexpr const char* kIcpOvernemen = "ICP gegevens overnemen";
    static constexpr const char* kAlleenLaatste = "Alleen uit laatste ICP-periode overnemen?";
    static constexpr const char* kOnderdruk = "Onderdruk foutmeldingen (bij bulkconversie)";
    static constexpr const char* kOpslaanIn = "Geconverteerde aangiften opslaan in:";
    static constexpr const char* kKiezerTitel = "Opslaggebied geconverteerde aangiften:";
    static constexpr const char* kResultatenTitel = "Resultaten conversie";
    static constexpr const char* kBezig = "Bezig met conversie";

    static inline const std::string kGeconverteerd = " geconverteerd";
    static inline const std::string kFout = " FOUT - ";
    static inline const std::string kAlAanwezig =
        "Nieuwe aangifte is al aanwezig, niet overschreven";

    struct Opties {
        bool icpOvernemen = true;
        bool alleenLaatsteIcpPeriode = true;
        bool onderdrukFoutmeldingen = false; // offered in a bulk run only
    };

    // The answer to "overwrite?" as it stands for the rest of a run.
    enum class Overschrijven { Vragen, Alles, Stoppen };
    // What the user answered to one question.
    enum class Antwoord { Ja, Nee, Annuleren, Alles };
    using Vraag = std::function<Antwoord(const std::string& tekst)>;

    struct Resultaat {
        bool geconverteerd = false;
        std::string tekst;
        std::filesystem::path doel; // the new declaration file
    };

    // doelMap: this year's storage area, where the converted declarations go.
    explicit Jaarconversie(std::string doelMap) : doelMap_(std::move(doelMap)) {}

    Opties opties;
    // Asked before an existing declaration is replaced. Without a question nothing is replaced.
    Vraag vraagOverschrijven;

    const std::string& DoelMap() const { return doelMap_; }
    // "Wijzig opslaggebied...": the folder becomes this year's storage area (Dir_DitJaar).
    void ZetDoelMap(const std::string& map, Opslaggebieden* bewaar);

    bool Bulk() const { return bulk_; }
    void ZetBulk(bool bulk) { bulk_ = bulk; }
    bool OnderdrukZichtbaar() const { return bulk_; }

    // One declaration to convert: last year's file, named as the file system has it, and the
    // name it is listed under (its base name), from which the new declaration takes its name.
    struct Bron {
        std::filesystem::path bestand;
        std::string naam;
    };
    // naam + ".O20a" in vorigeMap; when only an extension in other letters exists ("O20A"), that
    // file.
    static Bron BronIn(const std::filesystem::path& vorigeMap, const std::string& naam);

    // One declaration: bron.bestand to the storage area + the name without surrounding blanks +
    // ".O21a".
    Resultaat ConverteerAangifte(const Bron& bron, Overschrijven& antwoord);
    Resultaat ConverteerAangifte(const std::filesystem::path& vorigeMap, const std::string& naam,
                                 Overschrijven& antwoord) {
        return ConverteerAangifte(BronIn(vorigeMap, naam), antwoord);
    }

    // Called before each declaration with the percentage done; false stops the run there.
    using Voortgang = std::function<bool(int procent)>;

    // "Converteren..." in the file manager: checks the selection and sets the bulk flag; false
    // (after telling the user) when there is nothing to convert.
    bool Voorbereiden(const TBestandsbeheer& beheer);
    // "Start": converts the selected rows top to bottom and answers the results list. Outside a
    // bulk run the converted declaration becomes the file manager's file to open.
    std::vector<std::string> Start(TBestandsbeheer& beheer, const Voortgang& voortgang = {});

    // The same over a list of names in one folder, or of files from any folders (the command
    // line). The same file named twice is converted once.
    std::vector<std::string> Converteer(const std::filesystem::path& vorigeMap,
                                        const std::vector<std::string>& namen,
                                        const Voortgang& voortgang = {});
    std::vector<std::string> Converteer(const std::vector<Bron>& bronnen,
                                        const Voortgang& voortgang = {});

    // The line of the results list for one declaration.
    static std::string ResultaatRegel(const std::string& naam, const std::string& tekst);

private:
    // The run over the sources: two sources whose new declarations would be one and the same
    // file are a conflict, reported for each of them, and neither is converted. naElk sees each
    // conversion's outcome.
    std::vector<std::string> Voer(const std::vector<Bron>& bronnen, const Voortgang& voortgang,
                                  std::size_t totaal,
                                  const std::function<void(const Resultaat&)>& naElk);

    std::string doelMap_;
    bool bulk_ = false;
};

// The one place where the conversion writes a declaration: last year's file read into a, with
// the customers of the ICP statement when asked. false with the reason; a is then unusable.
bool LaadVorigJaarIn(const std::filesystem::path& bron, Aangifte& a,
                     const Jaarconversie::Opties& opties, std::string& fout);

} // namespace vaxito
