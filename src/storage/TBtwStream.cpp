#include "storage/TBtwStream.h"

#include "foundation/ErrorLog.h"
#include "foundation/Getallen.h"
#include "foundation/Melding.h"
#include "foundation/Teksten.h"
#include "model/BtwBerekening.h"
#include "model/Perioden.h"
#include "model/Slots.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vaxito {

TBtwStream::TBtwStream(Aangifte& aangifte) : a_(aangifte) {}
namespace {

// Runs a section reader; an error gets the section's message in front.
template <typename F> void Sectie(const char* naam, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        throw EStreamError(std::string("BtwStream.") + naam +
                           "(): Fout bij lezen van de stream\r\n" + e.what());
    }
}

int TagWaarde(const std::string& tekst, int standaard) {
    std::int32_t w = 0;
    return TekstNaarGetal(tekst, w) ? w : standaard;
}

// The identity texts compared byte for byte as they are stored: length and characters.
bool ZelfdeIdentiteit(const IcpRegel& x, const IcpRegel& y) {
    return x.Landcode.view() == y.Landcode.view() && x.BtwNummer.view() == y.BtwNummer.view();
}

void KopieerICPKlanten(TICPData& doel, const TICPData& bron, std::size_t aantal,
                       std::size_t offset) {
    for (std::size_t i = 1; i <= aantal && i <= bron.Count(); ++i) {
        const IcpRegel& b = bron.Regel(i);
        bool dubbel = false;
        for (std::size_t t = 1; t <= offset && t <= doel.Count() && !dubbel; ++t)
            dubbel = ZelfdeIdentiteit(doel.Regel(t), b);
        if (dubbel || offset + i > doel.Count()) continue;
        IcpRegel& d = doel.Regel(offset + i);
        d.Naam = b.Naam.view();
        d.Straat = b.Straat.view();
        d.Plaats = b.Plaats.view();
        d.Landcode = b.Landcode.view();
        d.BtwNummer = b.BtwNummer.view();
    }
}

} // namespace

std::string KortPeriodeLabel(int index) {
    int code = 0;
    if (index >= 1 && index <= kAantalBtwPerioden) code = InterneCoderingNaarBTWperiode(index);
    return NulOpvullen(code, 2);
}

std::filesystem::path AangifteBestand(const std::filesystem::path& pad) {
    const std::string s = pad.string();
    if (GelijkTekst(ExtensieDeel(s), "." + kProgrammaExtensie)) return pad;
    return std::filesystem::path(s + "." + kProgrammaExtensie);
}

void TBtwStream::Lees(bool ok) {
    // A short read means the file ends in the middle of an item.
    if (!ok && FAtEnd) throw EStreamError("Onverwacht einde van de stream");
}

bool TBtwStream::PutDataToStream() {
    fout_.clear();
    try {
        Reset();
        SchrijfTeksten();
        SchrijfGetallen();
        SchrijfICP();
        SchrijfSuppletie();
        SchrijfNotities();
        SchrijfSupPdf();
        return true;
    } catch (const std::exception& e) {
        fout_ = std::string("Fout bij opslag naar Stream\r\n") + e.what();
        return false;
    }
}

void TBtwStream::SchrijfTeksten() {
    // The typed period tags travel as general texts #119 and #120; they are written from the
    // period choice, so saving leaves the declaration as it was.
    const std::string btwTag = std::to_string(a_.BtwPeriodeKeuze());
    const std::string icpTag = std::to_string(a_.IcpPeriodeKeuze());
    WriteString(a_.Algemeen(Bedrijfsnaam));
    WriteString(Trim(a_.Algemeen(Finummer) + a_.Algemeen(P_Nummereenheid)));
    WriteString(a_.Algemeen(G_LaatsteBtwVerzending));
    WriteString(a_.Algemeen(G_LaatsteIcpVerzending));
    WriteString(a_.Algemeen(G_PeriodeSoort));
    for (int i = 0; i < 5; ++i) WriteString("");
    for (const auto& p : a_.perioden())
        for (const auto& t : p.teksten) WriteString(t.view());
    for (int n = 101; n < 101 + kAantalAlgemeneTeksten; ++n) {
        if (n == G_BtwPeriodeTag)
            WriteString(btwTag);
        else if (n == G_IcpPeriodeTag)
            WriteString(icpTag);
        else
            WriteString(a_.AlgemeneTekst(n).view());
    }
    for (const auto& v : a_.vlaggen()) WriteString(v.view());
}

void TBtwStream::SchrijfGetallen() {
    for (const auto& p : a_.perioden())
        for (auto g : p.getallen) WriteInteger(g);
}

void TBtwStream::SchrijfICP() {
    static const IcpRegel kAfsluiter = [] {
        IcpRegel r{};
        r.RegelNr = kIcpEindeMarkering;
        return r;
    }();
    // A line is stored under its position in the list; a line whose number differs is written
    // from a copy, so saving never changes the declaration.
    std::unique_ptr<IcpRegel> kopie;
    for (const TICPData& lijst : a_.icp()) {
        std::int32_t j = 0;
        for (const IcpRegel& regel : lijst) {
            ++j;
            if (!regel.InGebruik) continue;
            if (regel.RegelNr == j) {
                WriteBlock(&regel, sizeof(IcpRegel), kTagIcpRegel);
                continue;
            }
            if (!kopie) kopie = std::make_unique_for_overwrite<IcpRegel>();
            *kopie = regel;
            kopie->RegelNr = j;
            WriteBlock(kopie.get(), sizeof(IcpRegel), kTagIcpRegel);
        }
        WriteBlock(&kAfsluiter, sizeof(IcpRegel), kTagIcpRegel);
    }
}

void TBtwStream::SchrijfSuppletie() {
    WriteBlock(&a_.SupplementOverzicht(), sizeof(SupplementOverzichtRecord),
               kTagSupplementOverzicht);
}

void TBtwStream::SchrijfNotities() {
    for (const auto& n : a_.Notities()) WriteString(n);
}

void TBtwStream::SchrijfSupPdf() {
    WriteBlock(a_.suppleties().data(), sizeof(SuppletieRecord) * kAantalSuppleties, kTagSuppleties);
}

bool TBtwStream::GetDataFromStream() {
    fout_.clear();
    try {
        Rewind();
        LeesTeksten();
        LeesGetallen();
        LeesICP();
        LeesSuppletie();
        LeesNotities();
        LeesSupPdf();
        // Every byte belongs to an item; anything left is a damaged or foreign file.
        if (FDataType != 0 || FDataSize != 0 || Position() != Size() || KopAfgebroken())
            throw EStreamError("Onbekende of onvolledige gegevens na het einde van de aangifte");
        return true;
    } catch (const std::exception& e) {
        fout_ =
            std::string("TBtwStream.GetDataFromStream(): Fout bij lezen van stream\r\n") + e.what();
        return false;
    }
}

void TBtwStream::LeesTeksten() {
    Sectie("LeesTeksten", [&] {
        a_.InitAangifte();
        std::string kop;
        for (int i = 0; i < 10; ++i) Lees(ReadString(kop));
        for (auto& p : a_.perioden())
            for (auto& t : p.teksten) Lees(ReadShort(t));
        for (auto& t : a_.algemeen()) Lees(ReadShort(t));
        for (auto& v : a_.vlaggen()) Lees(ReadShort(v));
        LeesPeriodeTags();
        if (a_.AlgemeneTekst(P_Nummereenheid).empty()) a_.AlgemeneTekst(P_Nummereenheid) = "01";

        // The marker of the latest VAT return sent: the period and the day of its last file.
        const std::string marker = a_.Algemeen(G_LaatsteBtwVerzending);
        const std::string ddmm = marker.size() >= 4 ? marker.substr(marker.size() - 4) : "";
        std::string drempel = "2021-" + (ddmm.size() == 4 ? ddmm.substr(2, 2) : "") + "-" +
                              (ddmm.size() == 4 ? ddmm.substr(0, 2) : "");
        int gekozen = 0;
        for (int i = 1; i <= kAantalBtwPerioden; ++i) {
            const std::string moment = a_.Tekst(i, T_AanmaakBtw).str();
            if (moment.empty()) continue;
            const std::string datum = moment.substr(0, 10);
            if (datum > drempel) {
                drempel = datum;
                gekozen = i;
            } else if (datum == drempel && gekozen == 0) {
                gekozen = i;
            }
        }
        std::string nieuw = KortPeriodeLabel(gekozen) + " ";
        if (drempel.size() >= 10)
            nieuw += drempel.substr(8, 2) + drempel.substr(5, 2);
        else
            nieuw += ddmm.size() == 4 ? ddmm : "0000";
        a_.AlgemeneTekst(G_LaatsteBtwVerzending) = nieuw;
    });
}

// The saved tags #120 and #119 become the current ones; a text that is no number means 1 for
// the VAT return and 41 for the ICP statement.
void TBtwStream::LeesPeriodeTags() {
    a_.BtwPeriodeKeuze() = a_.BtwPeriodeTag() = TagWaarde(a_.Algemeen(G_BtwPeriodeTag), 1);
    a_.IcpPeriodeKeuze() = a_.IcpPeriodeTag() = TagWaarde(a_.Algemeen(G_IcpPeriodeTag), 41);
}

void TBtwStream::LeesGetallen() {
    Sectie("LeesGetallen", [&] {
        for (auto& p : a_.perioden())
            for (auto& g : p.getallen) Lees(ReadInteger(g));
    });
}

void TBtwStream::LeesIcpLijsten(bool converteer) {
    // A line read becomes the list's next line: every byte of it is filled by the read, so it is
    // not cleared first. A record that turns out not to be a line is dropped again.
    auto kopie = converteer ? LegeIcpRegel() : nullptr;
    for (int l = 1; l <= kAantalIcpPerioden; ++l) {
        TICPData& lijst = a_.Icp(l);
        lijst.Leeg();
        if (!converteer) {
            // The lines stay where the file's bytes lie, each moved down over the item headers
            // before it, so that they lie side by side: no memory of their own to fault in.
            const std::size_t n = TelRecords(sizeof(IcpRegel), kTagIcpRegel, kMaxIcpRegels + 1);
            if (auto bron = GedeeldeBron(); bron && n > 0)
                lijst.GebruikGeheugen(HuidigePayload(), n, std::move(bron));
            else
                lijst.Reserveer(n);
        }
        bool afgesloten = false;
        while (CheckRecord(sizeof(IcpRegel), kTagIcpRegel)) {
            IcpRegel& regel = converteer ? *kopie : lijst.NieuweOngevuldeRegel();
            Lees(ReadBlock(&regel));
            const std::int32_t nr = regel.RegelNr;
            if (nr >= kIcpEindeMarkering || nr <= 0) {
                if (!converteer) lijst.VerwijderLaatste();
                if (nr <= 0) continue;
                afgesloten = true;
                break;
            }
            if (lijst.Count() > (converteer ? kMaxIcpRegels - 1 : kMaxIcpRegels))
                throw EStreamError("ICP-lijst " + std::to_string(l) + " heeft meer dan " +
                                   std::to_string(kMaxIcpRegels) + " regels");
            if (converteer) {
                // Last year's line keeps only its customer and its position.
                IcpRegel& n = lijst.NieuweRegel();
                n.Landcode = regel.Landcode.view();
                n.BtwNummer = regel.BtwNummer.view();
                n.Naam = regel.Naam.view();
                n.RegelNr = regel.RegelNr;
            }
        }
        // Every list ends with its terminator; a file without one was cut off.
        if (!afgesloten)
            throw EStreamError("ICP-lijst " + std::to_string(l) + " is niet afgesloten");
        // The room counted ahead ran on over the next lists' records (their terminators carry
        // the same tag); a line added later must not be written there.
        lijst.SluitGeleendGeheugen();
    }
}

void TBtwStream::LeesICP() {
    Sectie("LeesICP", [&] { LeesIcpLijsten(false); });
}

void TBtwStream::LeesSuppletie() {
    Sectie("LeesSuppletie", [&] {
        if (CheckRecord(sizeof(SupplementOverzichtRecord), kTagSupplementOverzicht))
            Lees(ReadBlock(&a_.SupplementOverzicht()));
    });
}

void TBtwStream::LeesNotities() {
    Sectie("LeesNotities", [&] {
        a_.Notities().clear();
        std::string regel;
        while (FDataType == dtString) {
            Lees(ReadString(regel));
            a_.Notities().push_back(regel);
        }
    });
}

void TBtwStream::LeesSupPdf() {
    Sectie("LeesSupPdf", [&] {
        if (CheckRecord(sizeof(SuppletieRecord) * kAantalSuppleties, kTagSuppleties))
            Lees(ReadBlock(a_.suppleties().data()));
    });
}

void TBtwStream::LeesTekstenVorigJaar() {
    a_.InitAangifte();
    std::string t;
    for (int i = 0; i < 10; ++i) Lees(ReadString(t));
    for (auto& p : a_.perioden())
        for (auto& tekst : p.teksten) Lees(ReadShort(tekst));
    for (int i = 1; i <= kAantalPeriodeRecords; ++i)
        for (int s : {T_AanmaakBtw, T_AanmaakIcp, T_ViesDatum, T_ViesTijd, T_ViesVoluit})
            a_.Tekst(i, s).clear();
    for (auto& tekst : a_.algemeen()) Lees(ReadShort(tekst));
    a_.AlgemeneTekst(G_LaatsteBtwVerzending).clear();
    a_.AlgemeneTekst(G_LaatsteIcpVerzending).clear();
    LeesPeriodeTags();
    ShortString<1> vlag{};
    for (int f = 1; f <= kAantalVlaggen; ++f) {
        Lees(ReadShort(vlag));
        if (f == janeeBPL) a_.Vlag(f) = vlag.view();
    }
}

void TBtwStream::LeesICPVorigJaar(bool alleenLaatstePeriode) {
    LeesIcpLijsten(true);
    int van = 0, tot = 0, doel = 0;
    const int lijst = IcpTagNaarIndex(a_.IcpPeriodeKeuze());
    auto aantal = [&](int l) { return a_.Icp(l).Count(); };
    if (lijst >= 1 && lijst <= 12) {
        van = 1, tot = 12, doel = 1;
    } else if (lijst >= 13 && lijst <= 16) {
        van = 13, tot = 16, doel = 13;
    } else if (lijst > 16) {
        van = tot = doel = 21;
    } else {
        const bool kwartaal = aantal(16) >= aantal(12);
        if (kwartaal)
            van = 13, tot = 16, doel = 13;
        else
            van = 1, tot = 12, doel = 1;
        if (aantal(21) > aantal(kwartaal ? 16 : 12)) van = tot = doel = 21;
    }
    if (alleenLaatstePeriode) van = tot;
    for (int l = 1; l <= kAantalIcpPerioden; ++l)
        if (l < van || l > tot) a_.Icp(l).Leeg();

    if (doel == 21) {
        const std::size_t n = aantal(21);
        a_.Icp(13).Leeg();
        a_.Icp(13).Voeg(n);
        KopieerICPKlanten(a_.Icp(13), a_.Icp(21), n, 0);
        a_.Icp(21).Leeg();
        a_.Icp(21).Voeg(n);
        KopieerICPKlanten(a_.Icp(21), a_.Icp(13), n, 0);
        return;
    }
    std::size_t f = 0;
    for (int l = van; l <= tot; ++l) f += aantal(l);
    if (f > kMaxIcpRegels) f = kMaxIcpRegels;
    TICPData& jaar = a_.Icp(21);
    jaar.Leeg();
    jaar.Voeg(f);
    std::size_t gedaan = 0;
    for (int l = van; l <= tot && gedaan < f; ++l) {
        const std::size_t n = std::min(aantal(l), f - gedaan);
        KopieerICPKlanten(jaar, a_.Icp(l), n, gedaan);
        gedaan += n;
    }
    for (int l = van; l <= tot; ++l) a_.Icp(l).Leeg();
    a_.Icp(doel).Voeg(f);
    KopieerICPKlanten(a_.Icp(doel), jaar, f, 0);
}

bool TBtwStream::HaalAangifteVorigJaarVolledigOp(bool icpOvernemen, bool alleenLaatstePeriode) {
    fout_.clear();
    bool goed = true;
    try {
        Rewind();
        a_.InitAangifte();
        a_.InitSupplementen();
        Sectie("LeesTeksten", [&] { LeesTekstenVorigJaar(); });
        if (icpOvernemen) {
            Sectie("LeesGetallen", [&] {
                std::int32_t g = 0;
                for (int i = 0; i < kAantalPeriodeRecords * 120; ++i) Lees(ReadInteger(g));
                if (CheckRecord(sizeof(SupplementOverzichtRecord), kTagSupplementOverzicht)) {
                    SupplementOverzichtRecord weg{};
                    Lees(ReadBlock(&weg));
                }
            });
            Sectie("LeesICP", [&] { LeesICPVorigJaar(alleenLaatstePeriode); });
        }
    } catch (const std::exception& e) {
        fout_ =
            std::string(
                "TBtwStream.HaalAangifteVorigJaarVolledigOp()\r\nFout bij lezen van stream\r\n") +
            e.what();
        goed = false;
    }
    return goed;
}

namespace {

std::string Beschadigd(const std::filesystem::path& bestand) {
    return "Het bestand " + bestand.string() +
           " is beschadigd of geen aangiftebestand; er is niets ingelezen.";
}

// Loads a declaration file into the stream. A file larger than the format can hold is damaged
// or foreign; it is refused before any of it is read.
bool LaadAangifte(TBtwStream& stroom, const std::filesystem::path& bestand, std::string& fout) {
    std::error_code ec;
    const std::uintmax_t grootte = std::filesystem::file_size(bestand, ec);
    if (!ec && grootte > kMaxAangifteGrootte) {
        fout = Beschadigd(bestand);
        return false;
    }
    std::string reden;
    if (!stroom.LoadFromFile(bestand, reden, kMaxAangifteGrootte)) {
        fout = "Fout bij openen van " + bestand.string() + ":\r\n" + reden;
        return false;
    }
    return true;
}

} // namespace

bool LeesAangifte(const std::filesystem::path& pad, Aangifte& a, std::string& fout) {
    fout.clear();
    auto nieuw = MaakAangifte();
    TBtwStream stroom(*nieuw);
    const auto bestand = AangifteBestand(pad);
    if (!LaadAangifte(stroom, bestand, fout)) return false;
    if (!stroom.GetDataFromStream()) {
        fout = Beschadigd(bestand) + "\r\n" + stroom.Fout();
        return false;
    }
    AangifteSchrijver(*nieuw).HuidigeSuppletie() = a.HuidigeSuppletie();
    a = std::move(*nieuw);
    return true;
}

bool BewaarAangifte(const std::filesystem::path& pad, const Aangifte& a, std::string& fout) {
    fout.clear();
    const auto bestand = AangifteBestand(pad);
    std::error_code ec;
    const auto map = bestand.parent_path();
    if (!map.empty() && !std::filesystem::exists(map, ec)) {
        std::filesystem::create_directories(map, ec);
        if (ec) {
            fout = "Fout bij opslaan van " + bestand.string() + ":\r\n" + ec.message();
            return false;
        }
    }
    // The items go straight on to a temporary file, which replaces the old file only when all of
    // it was written; the old file stays as the backup.
    std::string reden;
    AtomischeSchrijver schrijver(bestand);
    TBtwStream stroom(const_cast<Aangifte&>(a)); // the writer only reads
    if (!schrijver.Open(reden)) {
        fout = "Fout bij opslaan van " + bestand.string() + ":\r\n" + reden;
        return false;
    }
    stroom.KoppelUitvoer(&schrijver);
    if (!stroom.PutDataToStream()) {
        fout = "Fout bij opslaan van " + bestand.string() + ":\r\n" + stroom.Fout();
        return false;
    }
    SchrijfOpties opties;
    opties.backup =
        bestand.string().substr(0, bestand.string().size() - kProgrammaExtensie.size()) +
        kBackupExtensie;
    if (!stroom.LeegNaarUitvoer(reden) || !schrijver.Voltooi(reden, opties)) {
        fout = "Fout bij opslaan van " + bestand.string() + ":\r\n" + reden;
        return false;
    }
    return true;
}

bool LeesAangifteVorigJaar(const std::filesystem::path& pad, Aangifte& a, bool icpOvernemen,
                           bool alleenLaatstePeriode, std::string& fout) {
    fout.clear();
    auto nieuw = MaakAangifte();
    TBtwStream stroom(*nieuw);
    if (!LaadAangifte(stroom, pad, fout)) return false;
    if (!stroom.HaalAangifteVorigJaarVolledigOp(icpOvernemen, alleenLaatstePeriode)) {
        fout = stroom.Fout();
        return false;
    }
    AangifteSchrijver(*nieuw).HuidigeSuppletie() = a.HuidigeSuppletie();
    a = std::move(*nieuw);
    return true;
}

namespace {
class KopStroom final : public TVynIOStream {
public:
    bool PutDataToStream() override { return false; }
    bool GetDataFromStream() override { return false; }
};
// After the first five headers: the other five headers, the 580 period texts and the general
// texts #101 to #119 are passed over; #120 is the current VAT period tag. False when the part
// read ends before it.
bool LeesPeriodeTag(TVynIOStream& s, std::string& tag) {
    tag.clear();
    try {
        std::string t;
        for (int i = 0; i < 5 + 580 + 19; ++i)
            if (!s.ReadString(t)) return false;
        if (!s.ReadString(t)) return false;
        tag = Trim(t);
        return true;
    } catch (const EStreamError&) {
        return false;
    }
}

} // namespace

bool LeesKoppen(const std::filesystem::path& pad, std::array<std::string, 5>& koppen) {
    std::string fout;
    return LeesBestandsKoppen(AangifteBestand(pad), koppen, fout);
}

bool LeesBestandsKoppen(const std::filesystem::path& bestand, std::array<std::string, 5>& koppen,
                        std::string& fout, std::string* periodeTag) {
    // A FIFO put in place of a listed file would make the open wait for a writer: the file is
    // opened without blocking and only a regular file is read.
    const int fd = ::open(bestand.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        fout = std::string("Kan niet lezen: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        fout = "Kan niet lezen: geen gewoon bestand";
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The headers are short texts at the start: the first 4 KiB hold them in every file this
    // program writes. The period tag after the period texts needs more: the part read grows
    // step by step, up to 64 KiB, only as far as what is asked for lies.
    std::string begin;
    bool goed = false;
    for (std::size_t grootte :
         {std::size_t(4096), std::size_t(16 * 1024), std::size_t(64 * 1024)}) {
        std::size_t al = begin.size();
        begin.resize(grootte);
        while (al < grootte) {
            const ssize_t n = ::read(fd, begin.data() + al, grootte - al);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            al += static_cast<std::size_t>(n);
        }
        const bool heelBestand = al < grootte;
        begin.resize(al);
        KopStroom s;
        s.LoadFromBytes(begin);
        try {
            s.Rewind();
            std::size_t gelezen = 0;
            while (gelezen < koppen.size() && s.ReadString(koppen[gelezen])) ++gelezen;
            goed = gelezen == koppen.size();
            if (goed && periodeTag && !LeesPeriodeTag(s, *periodeTag) && !heelBestand) {
                // The tag lies beyond what was read: once more with the larger part.
                continue;
            }
            if (goed) break;
            fout = "Onverwacht einde van de stream";
        } catch (const EStreamError& e) {
            fout = e.what();
        }
        if (heelBestand) break;
    }
    ::close(fd);
    return goed;
}

} // namespace vaxito
