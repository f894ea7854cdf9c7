/*
 * Tests TBtwStream, the tagged binary format of a declaration file. Each item is a 4-byte tag, a
 * 4-byte size and a payload, in a fixed order: texts, amounts, 21 ICP lists closed by terminators,
 * notes and supplementary returns. The tests write with PutDataToStream and read with
 * GetDataFromStream, check a file built by hand, and make sure damaged, truncated or oversized
 * input leaves the declaration unchanged with an error text. They also check that BewaarAangifte
 * keeps a backup, writes in parts with the same bytes, and leaves a readable file when killed.
 * Volledig, Schrijf and Tijdelijk provide a filled declaration, its bytes and a per-test folder.
 */
#include "storage/TBtwStream.h"
#include "foundation/Melding.h"
#include "model/AangifteSchrijver_p.h"
#include "model/BtwBerekening.h"
#include "model/Slots.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace vaxito;
namespace fs = std::filesystem;

namespace {

// A declaration that uses every area of the file.
std::unique_ptr<Aangifte> Volledig() {
    auto a = MaakAangifte();
    // Bytes above 127 in the name check that texts are stored and read back byte for byte.
    a->ZetAlgemeneTekst(Bedrijfsnaam, "Caf\xE9 De Zw\xE4n \x80 Co");
    a->ZetAlgemeneTekst(Finummer, "123456782");
    a->ZetAlgemeneTekst(P_Nummereenheid, "01");
    a->ZetAlgemeneTekst(p_VoorlContact, "J.");
    a->ZetAlgemeneTekst(p_AchternContact, "M\xFCller");
    a->ZetAlgemeneTekst(p_TelnrContact, "0201234567");
    a->ZetAlgemeneTekst(p_postcodeverzendIcl, "1234AB");
    a->ZetAlgemeneTekst(161, "Omzet 21%");
    a->ZetVlag(22, "j");
    a->ZetBtwPeriodeKeuze(3);
    a->ZetIcpPeriodeKeuze(42);
    // Negative amounts and a value near the int32 limit must survive a round trip unchanged.
    a->ZetGetal(3, B_NettoOmzetEenentwintig, -1000);
    a->ZetGetal(3, B_btwBedragEenentwintig, -210);
    a->ZetGetal(14, B_voorbelasting, 2147483000);
    a->ZetGetal(25, 6120, -7); // a reserved slot is stored too
    a->ZetTekst(3, T_AanmaakBtw, "2021-04-15T10:00:00");
    a->ZetAlgemeneTekst(G_LaatsteBtwVerzending, "03 1504");
    // Thirty lines in each of lists 1, 14 and 21. Leveringen is 100 * i - 500, so the first five
    // lines are negative, and every line carries one correction.
    for (int l : {1, 14, 21}) {
        for (int i = 0; i < 30; ++i) {
            IcpRegel& r = AangifteSchrijver(*a).Icp(l).NieuweRegel();
            r.Naam = "Kunde " + std::to_string(i);
            r.Landcode = "DE";
            r.BtwNummer = "11386616" + std::to_string(i % 10);
            r.Leveringen = 100 * i - 500;
            r.CorrLeveringen[0].Bedrag = -25;
            r.CorrLeveringen[0].Jaar = "2020";
            r.CorrLeveringen[0].Periode = "k4";
        }
    }
    AangifteSchrijver(*a).Icp(14).NieuweRegel(); // a line not in use is not stored
    a->ZetSupplementBedrag(1301, 10000);
    a->ZetSupplementBedrag(1321, 2100);
    AangifteSchrijver(*a).Suppletie(2).PdfSup_TijdvakVan = "01012021";
    AangifteSchrijver(*a).Suppletie(2).PdfSup_TijdvakTem = "31032021";
    AangifteSchrijver(*a).Suppletie(2).PdfSup_1aBTW = -12;
    AangifteSchrijver(*a).Notities() = {"Eerste notitie", "", "\xE9\xE9n twee"};
    BerekenAlles(*a);
    return a;
}

// Serialises the declaration, recording a non-fatal failure if writing fails, and returns the raw
// bytes.
std::string Schrijf(Aangifte& a) {
    TBtwStream s(a);
    EXPECT_TRUE(s.PutDataToStream());
    return s.Bytes();
}

// A folder named from the process id and the test name, so concurrent test runs and different
// tests never share it. It is removed with its contents when it goes out of scope, including when
// an ASSERT leaves the test early.
struct Tijdelijk {
    fs::path map = fs::temp_directory_path() /
                   ("vaxito-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Tijdelijk() { fs::create_directories(map); }
    ~Tijdelijk() { fs::remove_all(map); }
};

} // namespace

TEST(TBtwStream, WriteReadWriteGivesTheSameBytes) {
    auto a = Volledig();
    const std::string eerste = Schrijf(*a);
    auto b = MaakAangifte();
    TBtwStream lezer(*b);
    lezer.LoadFromBytes(eerste);
    ASSERT_TRUE(lezer.GetDataFromStream()) << lezer.Fout();
    // Writing what was read gives the same bytes, so every stored field is read back into the same
    // slot.
    EXPECT_EQ(Schrijf(*b), eerste);
    EXPECT_EQ(b->Algemeen(Bedrijfsnaam), a->Algemeen(Bedrijfsnaam));
    EXPECT_EQ(b->Getal(14, B_voorbelasting), 2147483000);
    EXPECT_EQ(b->Getal(25, 6120), -7);
    EXPECT_EQ(b->Icp(14).Count(), 30u);
    EXPECT_EQ(b->Notities(), a->Notities());
    // Adding 0 turns the field into a plain value before EXPECT_EQ, which takes its arguments by
    // reference.
    EXPECT_EQ(b->Suppletie(2).PdfSup_1aBTW + 0, -12);
    EXPECT_EQ(b->BtwPeriodeKeuze(), 3);
    EXPECT_EQ(b->IcpPeriodeKeuze(), 42);
}

TEST(TBtwStream, EmptyDeclarationHas21TerminatorsAndNoOtherIcpItems) {
    auto a = MaakAangifte();
    TBtwStream s(*a);
    s.PutDataToStream();
    s.Rewind();
    int terminators = 0, records = 0;
    // FDataType and FDataSize describe the next item, ReadBlock consumes it, and FAtEnd is set
    // after the last one.
    while (!s.FAtEnd) {
        if (s.FDataType == kTagIcpRegel) {
            ++records;
            IcpRegel r{};
            s.ReadBlock(&r);
            if (r.RegelNr == 12000) ++terminators;
        } else {
            // std::max with 1 keeps the buffer non-empty, so data() points at storage even for a
            // zero-size item.
            std::vector<char> weg(static_cast<std::size_t>(std::max(s.FDataSize, 1)));
            s.ReadBlock(weg.data());
        }
    }
    EXPECT_EQ(terminators, 21);
    EXPECT_EQ(records, 21);
}

TEST(TBtwStream, GapsInLineNumbersAreKept) {
    auto a = MaakAangifte();
    for (const char* naam : {"a", "", "c"}) {
        IcpRegel& r = AangifteSchrijver(*a).Icp(5).NieuweRegel();
        r.Naam = naam;
        // The middle line is not in use, so it is not stored; the other two keep their numbers 1
        // and 3.
        r.InGebruik = naam[0] != 0;
    }
    auto b = MaakAangifte();
    TBtwStream s(*b);
    s.LoadFromBytes(Schrijf(*a));
    ASSERT_TRUE(s.GetDataFromStream());
    ASSERT_EQ(b->Icp(5).Count(), 2u);
    EXPECT_EQ(b->Icp(5).Regel(1).RegelNr + 0, 1);
    EXPECT_EQ(b->Icp(5).Regel(2).RegelNr + 0, 3);
}

// A file put together byte by byte from the documented layout, without our writer.
TEST(TBtwStream, HandBuiltFileReadsIntoTheExpectedSlots) {
    std::string f;
    // Appends one item: the tag and the size as native-endian int32, then the payload.
    auto item = [&f](std::int32_t tag, const std::string& payload) {
        const std::int32_t n = static_cast<std::int32_t>(payload.size());
        f.append(reinterpret_cast<const char*>(&tag), 4);
        f.append(reinterpret_cast<const char*>(&n), 4);
        f += payload;
    };
    // Text items have tag 1 and include their terminating NUL in the size.
    auto tekst = [&](const std::string& t) { item(1, t + std::string(1, '\0')); };
    auto getal = [&](std::int32_t v) {
        item(3, std::string(reinterpret_cast<const char*>(&v), 4));
    };
    // Ten header texts, 29 periods of 20 texts, 75 general texts and 30 flags: 10 + 580 + 75 + 30
    // = 695 text items.
    for (const char* kop : {"Bakkerij", "123456782 01", "", "", "m", "", "", "", "", ""})
        tekst(kop);
    for (int p = 1; p <= 29; ++p)
        for (int t = 1001; t <= 1020; ++t) tekst(p == 2 && t == 1002 ? "123456782B01-0221-01" : "");
    for (int g = 101; g <= 175; ++g)
        tekst(g == 121   ? "Bakkerij"
              : g == 145 ? "123456782"
              : g == 120 ? " 2 "
              : g == 119 ? "x"
                         : "");
    for (int v = 1; v <= 30; ++v) tekst(v == 23 ? "2" : "");
    // 29 periods of 120 integer slots each, tag 3.
    for (int p = 1; p <= 29; ++p)
        for (int s = 6001; s <= 6120; ++s)
            getal(p == 2 && s == 6049 ? 1234 : p == 2 && s == 6061 ? -5 : 0);
    // An ICP record of 2066 bytes. Leveringen is at offset 0 and the line number at 36, and the
    // strings are length-prefixed. The test reads the string at 1592 back as BtwNummer and the one
    // at 1634 as Naam.
    std::string regel(2066, '\0');
    const std::int32_t nr = 1, leveringen = 750, einde = 12000;
    std::memcpy(&regel[0], &leveringen, 4);
    std::memcpy(&regel[36], &nr, 4);
    regel[1571] = 2;
    std::memcpy(&regel[1572], "FR", 2);
    regel[1592] = 11;
    std::memcpy(&regel[1593], "XX123456789", 11);
    regel[1634] = 5;
    std::memcpy(&regel[1635], "Dupon", 5);
    regel[2002] = 1;
    // A terminator is a zeroed record with 12000 as its line number.
    std::string afsluiter(2066, '\0');
    std::memcpy(&afsluiter[36], &einde, 4);
    // Every one of the 21 lists ends with a terminator, and only list 2 gets a line before it.
    for (int l = 1; l <= 21; ++l) {
        if (l == 2) item(3600, regel);
        item(3600, afsluiter);
    }
    tekst("notitie");
    // One supplement item of 7800 bytes. A length-prefixed date and an int32, both placed at 390
    // plus an offset, come back in Suppletie(2).
    std::string sup(7800, '\0');
    std::memcpy(&sup[390 + 31],
                "\x08"
                "01022021",
                9);
    const std::int32_t v5f = 321;
    std::memcpy(&sup[390 + 224], &v5f, 4);
    item(3700, sup);

    auto a = MaakAangifte();
    TBtwStream s(*a);
    s.LoadFromBytes(f);
    ASSERT_TRUE(s.GetDataFromStream()) << s.Fout();
    EXPECT_EQ(a->Algemeen(Bedrijfsnaam), "Bakkerij");
    EXPECT_EQ(a->Tekst(2, 1002).str(), "123456782B01-0221-01");
    EXPECT_EQ(a->Getal(2, 6049), 1234);
    EXPECT_EQ(a->Getal(2, 6061), -5);
    EXPECT_EQ(a->VlagTekst(23), "2");
    EXPECT_EQ(a->BtwPeriodeKeuze(), 2);  // " 2 "
    EXPECT_EQ(a->IcpPeriodeKeuze(), 41); // "x" is no number
    EXPECT_EQ(a->Algemeen(146), "01");   // an empty suffix becomes 01
    ASSERT_EQ(a->Icp(2).Count(), 1u);
    EXPECT_EQ(a->Icp(2).Regel(1).Leveringen + 0, 750);
    EXPECT_EQ(a->Icp(2).Regel(1).BtwNummer.str(), "XX123456789");
    EXPECT_EQ(a->Icp(2).Regel(1).Naam.str(), "Dupon");
    EXPECT_EQ(a->Notities(), std::vector<std::string>{"notitie"});
    EXPECT_EQ(a->SupplementBedrag(1301), 0); // no supplement overview record
    EXPECT_EQ(a->Suppletie(2).PdfSup_TijdvakVan.str(), "01022021");
    EXPECT_EQ(a->Suppletie(2).PdfSup_5f + 0, 321);
}

// On reading, the marker is rebuilt from the latest period with a creation time: the period in two
// digits, a space, then the day and the month. "2021-05-12" in period 4 gives "04 1205".
TEST(TBtwStream, MarkerOfTheLatestVatReturn) {
    auto a = MaakAangifte();
    a->ZetAlgemeneTekst(G_LaatsteBtwVerzending, "03 1504");
    a->ZetTekst(3, T_AanmaakBtw, "2021-04-15T09:00:00");
    auto b = MaakAangifte();
    TBtwStream s(*b);
    s.LoadFromBytes(Schrijf(*a));
    ASSERT_TRUE(s.GetDataFromStream());
    EXPECT_EQ(b->Algemeen(G_LaatsteBtwVerzending), "03 1504");
    a->ZetTekst(4, T_AanmaakBtw, "2021-05-12T09:00:00");
    // The same target b is read again, and the newer period replaces the marker.
    s.LoadFromBytes(Schrijf(*a));
    ASSERT_TRUE(s.GetDataFromStream());
    EXPECT_EQ(b->Algemeen(G_LaatsteBtwVerzending), "04 1205");
}

TEST(TBtwStream, FileEndingAfterTheFlagsReportsTheAmountSection) {
    MeldingOpname opname;
    auto a = MaakAangifte();
    const std::string vol = Schrijf(*a);
    // The 695 text items are counted as in the hand-built file.
    std::size_t tekstBytes = 0; // where the 695 text items end
    {
        TBtwStream s(*a);
        s.LoadFromBytes(vol);
        s.Rewind();
        std::string t;
        for (int i = 0; i < 695; ++i) s.ReadString(t);
        // The stream reads the next item's 8-byte header ahead, so Position minus 8 is where the
        // last text ends.
        tekstBytes = s.Position() - 8;
    }
    auto b = MaakAangifte();
    TBtwStream s(*b);
    s.LoadFromBytes(vol.substr(0, tekstBytes));
    EXPECT_FALSE(s.GetDataFromStream());
    EXPECT_EQ(s.Fout(), "TBtwStream.GetDataFromStream(): Fout bij lezen van stream\r\n"
                        "BtwStream.LeesGetallen(): Fout bij lezen van de stream\r\n"
                        "Datatype in ReadInteger is geen integer");
    EXPECT_TRUE(opname.teksten().empty()) << "the reader keeps its error for the caller";
}

// Cutting a valid file anywhere leaves the declaration in memory as it was and reports the
// damage, except where the format lets a file end: before the supplement overview, between note
// lines and before the supplementary returns.
TEST(TBtwStream, TruncatedFilesNeverReplaceTheDeclaration) {
    std::string fout;
    Tijdelijk tmp;
    auto bron = Volledig();
    const std::string vol = Schrijf(*bron);
    // The item boundaries where the format allows the file to end.
    std::set<std::size_t> toegestaan;
    {
        // Finds the allowed ends: after all 21 terminators, every boundary after a non-ICP item
        // and after the 21st terminator itself.
        TBtwStream s(*MaakAangifte());
        s.LoadFromBytes(vol);
        s.Rewind();
        int afsluiters = 0;
        while (!s.FAtEnd) {
            const std::int32_t tag = s.FDataType;
            std::vector<char> buf(static_cast<std::size_t>(std::max(s.FDataSize, 1)));
            std::int32_t nr = 0;
            s.ReadBlock(buf.data());
            if (tag == kTagIcpRegel) std::memcpy(&nr, buf.data() + 36, 4);
            if (tag == kTagIcpRegel && nr == 12000) ++afsluiters;
            // At the end of the data the boundary is Size. Otherwise it is the position minus the
            // header already read ahead.
            const std::size_t eind = s.FAtEnd ? s.Size() : s.Position() - 8;
            if (afsluiters == 21 && tag != kTagIcpRegel) toegestaan.insert(eind);
            if (afsluiters == 21 && tag == kTagIcpRegel && nr == 12000) toegestaan.insert(eind);
        }
    }
    MeldingOpname opname;
    auto doel = Volledig();
    // doel gets a name that differs from bron's, so any partial load from a refused file would
    // show up as a change in its bytes.
    AangifteSchrijver(*doel).AlgemeneTekst(Bedrijfsnaam) = "Ongewijzigd";
    const std::string voor = Schrijf(*doel);
    const fs::path pad = tmp.map / "klant.O21a";
    int fouten = 0;
    // Steps of 7 bytes through the first 20000, then 997, so cuts fall both inside and between
    // items.
    for (std::size_t cut = 0; cut < vol.size(); cut += (cut < 20000 ? 7 : 997)) {
        { std::ofstream(pad, std::ios::binary) << vol.substr(0, cut); }
        const bool gelezen = LeesAangifte(tmp.map / "klant", *doel, fout);
        if (toegestaan.count(cut)) {
            EXPECT_TRUE(gelezen) << cut;
            // An allowed cut loads into doel, so the name is set back for the comparisons that
            // follow.
            AangifteSchrijver(*doel).AlgemeneTekst(Bedrijfsnaam) = "Ongewijzigd";
            continue;
        }
        ++fouten;
        ASSERT_FALSE(gelezen) << "cut at " << cut;
        ASSERT_FALSE(fout.empty()) << "a refused file says why";
        ASSERT_EQ(Schrijf(*doel), voor) << "declaration changed by a file cut at " << cut;
    }
    // More than 100 refused cuts show the loop reached the damaged cases.
    EXPECT_GT(fouten, 100);
    EXPECT_TRUE(opname.teksten().empty()) << "the reader shows nothing itself";
}

TEST(TBtwStream, SaveKeepsABackupAndIsAtomic) {
    std::string fout;
    Tijdelijk tmp;
    auto a = Volledig();
    // The "sub" folder does not exist yet, so the save must create it.
    const fs::path pad = tmp.map / "sub" / "klant";
    ASSERT_TRUE(BewaarAangifte(pad, *a, fout));
    a->ZetAlgemeneTekst(Bedrijfsnaam, "Nieuw");
    ASSERT_TRUE(BewaarAangifte(pad, *a, fout));
    auto oud = MaakAangifte(), nieuw = MaakAangifte();
    {
        TBtwStream s(*oud);
        std::string fout;
        // The second save kept the first file as the ".O21a~" backup, which still holds the old
        // name.
        ASSERT_TRUE(s.LoadFromFile(tmp.map / "sub" / "klant.O21a~", fout));
        ASSERT_TRUE(s.GetDataFromStream());
    }
    ASSERT_TRUE(LeesAangifte(pad, *nieuw, fout));
    EXPECT_EQ(oud->Algemeen(Bedrijfsnaam), "Caf\xE9 De Zw\xE4n \x80 Co");
    EXPECT_EQ(nieuw->Algemeen(Bedrijfsnaam), "Nieuw");
    // No temporary file of the save remains in the folder.
    for (const auto& e : fs::directory_iterator(tmp.map / "sub"))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
    std::array<std::string, 5> koppen;
    ASSERT_TRUE(LeesKoppen(pad, koppen));
    EXPECT_EQ(koppen[0], "Nieuw");
    // The second header joins Finummer and the unit number: "123456782" and "01" give
    // "12345678201".
    EXPECT_EQ(koppen[1], "12345678201");
}

// A declaration of many megabytes goes to the file in parts: the file holds exactly the bytes of
// the stream written in one piece, whether items end at a part boundary or span several parts
// (a long note), and it reads back into the same declaration.
TEST(TBtwStream, SaveInPartsWritesTheSameBytesAsTheWholeStream) {
    std::string fout;
    Tijdelijk tmp;
    auto a = Volledig();
    for (int i = 0; i < 1500; ++i) {
        IcpRegel& r = AangifteSchrijver(*a).Icp(5).NieuweRegel();
        r.Naam = "Client " + std::to_string(i);
        r.Landcode = "BE";
        r.BtwNummer = "0468561072";
        r.Leveringen = i;
        r.InGebruik = 1;
    }
    // The note is two and a half parts long, so it spans part boundaries. Every 97th character
    // changes, so a misplaced part would alter the bytes.
    std::string notitie(TVynIOStream::kDeelGrootte * 5 / 2, 'n');
    for (std::size_t i = 0; i < notitie.size(); i += 97)
        notitie[i] = static_cast<char>(i % 26 + 'a');
    AangifteSchrijver(*a).Notities().push_back(notitie);
    AangifteSchrijver(*a).Notities().push_back("na de lange notitie");
    const std::string verwacht = Schrijf(*a);
    // The stream is larger than five parts, so the save needs several writes.
    ASSERT_GT(verwacht.size(), 5 * TVynIOStream::kDeelGrootte);

    const fs::path pad = tmp.map / "groot";
    ASSERT_TRUE(BewaarAangifte(pad, *a, fout)) << fout;
    std::string opgeslagen;
    ASSERT_TRUE(LeesBestand(tmp.map / "groot.O21a", opgeslagen, fout)) << fout;
    EXPECT_TRUE(opgeslagen == verwacht)
        << "saved " << opgeslagen.size() << " bytes, stream " << verwacht.size();

    auto terug = MaakAangifte();
    ASSERT_TRUE(LeesAangifte(pad, *terug, fout)) << fout;
    EXPECT_EQ(terug->Icp(5).Count(), 1500u);
    // Three notes from Volledig plus the two added here.
    ASSERT_EQ(terug->Notities().size(), 5u);
    EXPECT_EQ(terug->Notities()[3], notitie);
    EXPECT_TRUE(Schrijf(*terug) == verwacht);
}

// A save killed at any moment leaves a file that reads: the old one or the new one.
TEST(TBtwStream, KilledSaveLeavesAReadableFile) {
    std::string fout;
    Tijdelijk tmp;
    const fs::path pad = tmp.map / "klant";
    auto a = MaakAangifte();
    // 21 lists of 400 lines make each save long enough to be killed partway.
    for (int l = 1; l <= 21; ++l)
        for (int i = 0; i < 400; ++i) AangifteSchrijver(*a).Icp(l).NieuweRegel().InGebruik = 1;
    ASSERT_TRUE(BewaarAangifte(pad, *a, fout));
    for (int poging = 0; poging < 8; ++poging) {
        // The child saves again and again until it is killed. The parent waits between 20 ms and
        // 125 ms, a longer wait on each attempt, so the kill lands at different points of a save.
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            for (;;) {
                a->ZetAlgemeneTekst(Bedrijfsnaam, "Versie " + std::to_string(::getpid()));
                BewaarAangifte(pad, *a, fout);
            }
        }
        ::usleep(static_cast<useconds_t>(20000 + poging * 15000));
        ::kill(kind, SIGKILL);
        ::waitpid(kind, nullptr, 0);
        auto b = MaakAangifte();
        MeldingOpname opname;
        // Every attempt must read, whichever save was cut off.
        EXPECT_TRUE(LeesAangifte(pad, *b, fout)) << "attempt " << poging;
    }
    // The next save removes what the killed ones left behind, and only that.
    const pid_t dood = ::fork();
    if (dood == 0) ::_exit(0);
    ::waitpid(dood, nullptr, 0);
    { std::ofstream(tmp.map / ("klant.O21a.tmp" + std::to_string(dood) + "-99")) << "x"; }
    // This temporary file belongs to another declaration, so it must survive whatever its process
    // id.
    const fs::path ander = tmp.map / ("ander.O21a.tmp" + std::to_string(::getpid() + 1) + "-1");
    { std::ofstream(ander) << "x"; }
    ASSERT_TRUE(BewaarAangifte(pad, *a, fout)) << fout;
    for (const auto& e : fs::directory_iterator(tmp.map))
        EXPECT_TRUE(e.path() == ander || e.path().string().find(".tmp") == std::string::npos)
            << e.path();
    EXPECT_TRUE(fs::exists(ander));
}

// A file larger than any declaration is refused at once with the damage message, without
// reading it: a sparse file stands in for gigabytes of zeros.
TEST(TBtwStream, HugeFileIsRefusedBeforeItIsRead) {
    Tijdelijk tmp;
    // The limit plus one byte, and 3 GiB. resize_file on an empty file makes a sparse file of that
    // size, so nothing large is written to disk.
    for (const std::uintmax_t grootte : {kMaxAangifteGrootte + 1, std::uintmax_t{3} << 30}) {
        const fs::path pad = tmp.map / "groot.O21a";
        { std::ofstream(pad, std::ios::binary); }
        fs::resize_file(pad, grootte);
        auto a = Volledig();
        const std::string voor = Schrijf(*a);
        std::string fout;
        EXPECT_FALSE(LeesAangifte(tmp.map / "groot", *a, fout));
        EXPECT_EQ(fout, "Het bestand " + pad.string() +
                            " is beschadigd of geen aangiftebestand; er is niets ingelezen.");
        // The declaration is unchanged after the refusal.
        EXPECT_EQ(Schrijf(*a), voor);
        // The last-year reader refuses the same file with the same message.
        EXPECT_FALSE(LeesAangifteVorigJaar(pad, *a, true, false, fout));
        EXPECT_EQ(fout, "Het bestand " + pad.string() +
                            " is beschadigd of geen aangiftebestand; er is niets ingelezen.");
    }
    // The largest declaration the program writes stays below the limit.
    EXPECT_GT(kMaxAangifteGrootte, 21u * 12001u * 2074u);
}

// HaalAangifteVorigJaarVolledigOp carries last year's declaration over. The name and flag 23 stay,
// while amounts, the marker, creation times and flag 22 are cleared. With its first argument true,
// ICP customers go into list 1 without amounts or street, once per customer.
TEST(TBtwStream, LastYearsCustomersCarryOverWithoutAmounts) {
    auto vorig = MaakAangifte();
    AangifteSchrijver(*vorig).IcpPeriodeKeuze() = 1; // a monthly filer
    auto klant = [&](int lijst, const char* land, const char* nummer, const char* naam) {
        IcpRegel& r = AangifteSchrijver(*vorig).Icp(lijst).NieuweRegel();
        r.Landcode = land;
        r.BtwNummer = nummer;
        r.Naam = naam;
        r.Straat = "Weg 1";
        r.Leveringen = 999;
        r.InGebruik = 1;
    };
    klant(1, "DE", "113866163", "Berlin GmbH");
    klant(2, "BE", "0468561072", "Brussel NV");
    klant(3, "DE", "113866163", "Berlin GmbH");
    AangifteSchrijver(*vorig).AlgemeneTekst(Bedrijfsnaam) = "Vorig jaar BV";
    AangifteSchrijver(*vorig).AlgemeneTekst(G_LaatsteBtwVerzending) = "12 3101";
    AangifteSchrijver(*vorig).Tekst(5, T_AanmaakBtw) = "2020-06-30T10:00:00";
    AangifteSchrijver(*vorig).Tekst(5, T_BtwOmschrijving) = "blijft";
    AangifteSchrijver(*vorig).Vlag(23) = "2";
    AangifteSchrijver(*vorig).Vlag(22) = "j";
    AangifteSchrijver(*vorig).Getal(13, B_nul) = 5000;
    const std::string bestand = Schrijf(*vorig);

    auto a = MaakAangifte();
    TBtwStream s(*a);
    s.LoadFromBytes(bestand);
    ASSERT_TRUE(s.HaalAangifteVorigJaarVolledigOp(true, false)) << s.Fout();
    ASSERT_EQ(a->Icp(1).Count(), 3u);
    EXPECT_EQ(a->Icp(1).Regel(1).Naam.str(), "Berlin GmbH");
    EXPECT_EQ(a->Icp(1).Regel(2).Naam.str(), "Brussel NV");
    // Berlin GmbH from list 3 repeats list 1's customer, so no new customer is added there and the
    // third line stays empty and unused.
    EXPECT_EQ(a->Icp(1).Regel(3).Naam.str(), ""); // where the March copy would have gone
    EXPECT_FALSE(a->Icp(1).Regel(3).InGebruik);
    EXPECT_EQ(a->Icp(1).Regel(1).Leveringen + 0, 0);
    EXPECT_EQ(a->Icp(1).Regel(1).Straat.str(), "");
    // All of this monthly filer's customers were gathered into list 1, so list 2 is empty.
    EXPECT_EQ(a->Icp(2).Count(), 0u);
    EXPECT_EQ(a->Getal(13, B_nul), 0);
    EXPECT_EQ(a->Algemeen(Bedrijfsnaam), "Vorig jaar BV");
    EXPECT_EQ(a->Algemeen(G_LaatsteBtwVerzending), "");
    EXPECT_EQ(a->Tekst(5, T_AanmaakBtw).str(), "");
    EXPECT_EQ(a->VlagTekst(23), "2");
    EXPECT_EQ(a->VlagTekst(22), "");

    auto b = MaakAangifte();
    TBtwStream t(*b);
    t.LoadFromBytes(bestand);
    // With the first argument false, no customer is carried over.
    ASSERT_TRUE(t.HaalAangifteVorigJaarVolledigOp(false, false));
    for (int l = 1; l <= 21; ++l) EXPECT_EQ(b->Icp(l).Count(), 0u);
    EXPECT_EQ(b->Algemeen(Bedrijfsnaam), "Vorig jaar BV");
    EXPECT_EQ(b->VlagTekst(23), "2");

    auto c = MaakAangifte();
    TBtwStream u(*c);
    u.LoadFromBytes(bestand);
    ASSERT_TRUE(u.HaalAangifteVorigJaarVolledigOp(true, true)); // only the last month: none there
    EXPECT_EQ(c->Icp(1).Count(), 0u);
}

// Each list is read into one block sized from the items that follow; the line limit, the
// terminator and the records that are not lines are checked as before.
TEST(TBtwStream, LineLimitTerminatorAndSkippedRecords) {
    auto vul = [](Aangifte& a, int l, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            IcpRegel& r = AangifteSchrijver(a).Icp(l).NieuweRegel();
            r.Naam = "K" + std::to_string(i + 1);
            r.InGebruik = 1;
        }
    };
    // Where the payload of the first ICP item starts.
    auto eersteIcp = [](const std::string& bytes) {
        auto leeg = MaakAangifte();
        TBtwStream s(*leeg);
        s.LoadFromBytes(bytes);
        s.Rewind();
        while (!s.FAtEnd && s.FDataType != kTagIcpRegel) {
            std::vector<char> buf(static_cast<std::size_t>(std::max(s.FDataSize, 1)));
            s.ReadBlock(buf.data());
        }
        return s.Position();
    };
    // Read from memory (the lines copied) and from a file (the lines kept in the file's bytes):
    // both give the same answer.
    Tijdelijk tmp;
    // Reads the bytes from memory and from a file and checks that both agree. It returns the
    // in-memory error text, which is empty on success.
    auto lees = [&](const std::string& bytes, Aangifte& b) {
        TBtwStream s(b);
        s.LoadFromBytes(bytes);
        const std::string uitGeheugen = s.GetDataFromStream() ? std::string() : s.Fout();
        { std::ofstream(tmp.map / "k.O21a", std::ios::binary) << bytes; }
        auto c = MaakAangifte();
        std::string fout;
        const bool gelezen = LeesAangifte(tmp.map / "k", *c, fout);
        EXPECT_EQ(gelezen, uitGeheugen.empty());
        if (gelezen)
            EXPECT_EQ(Schrijf(*c), Schrijf(b));
        else
            EXPECT_NE(fout.find(uitGeheugen), std::string::npos) << fout;
        return uitGeheugen;
    };
    // One ICP item: the record plus its 8-byte header.
    constexpr std::size_t kItem = sizeof(IcpRegel) + 8;

    // A full list reads; one line more (a record repeated) is refused.
    auto a = MaakAangifte();
    vul(*a, 3, kMaxIcpRegels);
    vul(*a, 4, 2);
    const std::string vol = Schrijf(*a);
    auto b = MaakAangifte();
    ASSERT_EQ(lees(vol, *b), "");
    ASSERT_EQ(b->Icp(3).Count(), kMaxIcpRegels);
    EXPECT_EQ(b->Icp(3).Regel(kMaxIcpRegels).Naam.str(), "K11999");
    EXPECT_EQ(b->Icp(4).Count(), 2u);
    IcpRegel verwacht = a->Icp(3).Regel(17);
    // Lines are renumbered by position on read, so RegelNr is set before the whole record is
    // compared byte for byte.
    verwacht.RegelNr = 17; // stored under its position
    EXPECT_EQ(std::memcmp(&b->Icp(3).Regel(17), &verwacht, sizeof(IcpRegel)), 0);
    // eerste points into list 1's terminator. Two items further is list 3's first payload, and
    // minus 8 lands on its header. Copying that item in again gives list 3 one line more than the
    // limit.
    const std::size_t lijst3 = eersteIcp(vol) + 2 * kItem - 8; // lists 1 and 2: a terminator each
    std::string teVeel = vol;
    teVeel.insert(lijst3, vol.substr(lijst3, kItem));
    EXPECT_NE(lees(teVeel, *b).find("ICP-lijst 3 heeft meer dan 11999 regels"), std::string::npos);

    // Records numbered 0 or below are not lines; a list cut off before its terminator is refused.
    auto c = MaakAangifte();
    vul(*c, 1, 3);
    const std::string bytes = Schrijf(*c);
    const std::size_t eerste = eersteIcp(bytes);
    ASSERT_LT(eerste, bytes.size());
    for (const std::int32_t nr : {0, -5}) {
        std::string kopie = bytes;
        std::memcpy(kopie.data() + eerste + 36, &nr, 4);
        ASSERT_EQ(lees(kopie, *b), "");
        ASSERT_EQ(b->Icp(1).Count(), 2u) << nr;
        EXPECT_EQ(b->Icp(1).Regel(1).Naam.str(), "K2");
    }
    const std::int32_t geenEinde = 1;
    std::string kopie = bytes;
    // The terminator, the fourth item, loses its 12000. The cut at eerste + 4 * kItem - 8 ends the
    // data right after it, so list 1 has no terminator.
    std::memcpy(kopie.data() + eerste + 3 * kItem + 36, &geenEinde, 4);
    EXPECT_NE(
        lees(kopie.substr(0, eerste + 4 * kItem - 8), *b).find("ICP-lijst 1 is niet afgesloten"),
        std::string::npos);
}

// The lines of a list read from a file lie in the file's bytes, with the next list's records right
// after them: a line added to one period must never land on another period's lines, whether the
// periods were empty or full when read.
TEST(TBtwStream, LinesAddedAfterReadingStayInTheirOwnPeriod) {
    Tijdelijk tmp;
    auto a = Volledig();
    std::string fout;
    ASSERT_TRUE(BewaarAangifte(tmp.map / "klant", *a, fout)) << fout;
    auto b = MaakAangifte();
    ASSERT_TRUE(LeesAangifte(tmp.map / "klant", *b, fout)) << fout;
    // Lists 1, 2 and 3 are followed by other lists' records in the file, and 13 and 15 are empty.
    // Three lines are added to each.
    const int perioden[] = {1, 2, 3, 13, 15};
    for (int k = 1; k <= 3; ++k)
        for (int p : perioden) {
            auto r = LegeIcpRegel();
            r->Naam = "P" + std::to_string(p) + "-" + std::to_string(k);
            r->Leveringen = p * 100 + k;
            // VoegIcpRegelToe returns non-zero when the line is added.
            ASSERT_NE(b->VoegIcpRegelToe(p, *r), 0u);
        }
    for (int p : perioden) {
        const std::size_t eerder = a->Icp(p).Count();
        ASSERT_EQ(b->Icp(p).Count(), eerder + 3) << p;
        for (std::size_t i = 1; i <= eerder; ++i)
            EXPECT_EQ(std::memcmp(&b->Icp(p).Regel(i), &a->Icp(p).Regel(i), sizeof(IcpRegel)), 0)
                << p << ":" << i;
        for (int k = 1; k <= 3; ++k) {
            const IcpRegel& r = b->Icp(p).Regel(eerder + static_cast<std::size_t>(k));
            EXPECT_EQ(r.Naam.str(), "P" + std::to_string(p) + "-" + std::to_string(k));
            EXPECT_EQ(r.Leveringen + 0, p * 100 + k);
        }
    }
    for (int p : {14, 21}) {
        // Lists 14 and 21 were not added to. They hold only the lines in use, since Volledig's
        // unused line in list 14 was never stored.
        ASSERT_EQ(b->Icp(p).Count(), a->Icp(p).AantalInGebruik());
        for (std::size_t i = 1; i <= b->Icp(p).Count(); ++i)
            EXPECT_EQ(std::memcmp(&b->Icp(p).Regel(i), &a->Icp(p).Regel(i), sizeof(IcpRegel)), 0)
                << p << ":" << i;
    }
}
