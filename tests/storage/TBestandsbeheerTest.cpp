/*
 * Tests the screens that list and manage declaration files: TDataList reads the files of a folder
 * into rows, InsturenVoor computes the next deadline, and NieuweAangifteNaam checks a typed file
 * name. TBestandsbeheer deletes, copies, moves, renames, disables, opens and prints the selected
 * rows. Most tests write files with the Beheer fixture's Schrijf and Tekst helpers and build a
 * TBestandsbeheer over the shared storage areas in gebieden. They then select rows, call one
 * operation and check both the folder contents and the messages captured by MeldingOpname. The
 * last tests cover the storage areas dialog, the folder search and the low-level no-overwrite file
 * primitives.
 */
#include "storage/TBestandsbeheer.h"

#include "BeheerFixture.h"
#include "storage/BestandsOperaties.h"
#include "storage/NieuweAangifteNaam.h"
#include "storage/Prullenbak.h"
#include "storage/Slotbestand.h"
#include "storage/TDataList.h"
#include "storage/ZoekOpslaggebieden.h"

#include <gmock/gmock.h>

#include <set>
#include <sys/stat.h>

using namespace vaxito;
using namespace vaxito::test;
using ::testing::ElementsAre;

namespace {

// Collects the bare names of the entries directly in one folder, without recursing, into a set, so
// folder contents compare without regard to the order in which the directory returns them.
std::set<std::string> Namen(const fs::path& map) {
    std::set<std::string> uit;
    for (const auto& e : fs::directory_iterator(map)) uit.insert(e.path().filename().string());
    return uit;
}

// Returns the display text of column k for each row in the list's current order, so ElementsAre
// checks the values and the sort order at once.
std::vector<std::string> Kolom(const TDataList& l, int k) {
    std::vector<std::string> uit;
    for (const auto& r : l.Rijen()) uit.push_back(TDataList::Cel(r, k));
    return uit;
}

// Adds to the selection every row whose bestandsNaam equals naam exactly. Other rows keep their
// state, and nothing happens when no row matches.
void Kies(TBestandsbeheer& b, const std::string& naam) {
    for (auto& r : b.Lijst().Rijen())
        if (r.bestandsNaam == naam) r.geselecteerd = true;
}

} // namespace

// Only files whose extension equals this year's extension, ignoring case, are listed. The
// last-year file e is left out until its kind is also requested.
TEST_F(Beheer, ListsOnlyTheExactExtensionInAnyCaseFromTheHeaders) {
    Schrijf(dit, "a", "Alfa BV");
    // The upper-case extension of b.O21A is still accepted.
    fs::rename(Schrijf(dit, "b", "Beta"), dit / "b.O21A");
    Schrijf(dit, "Cee", "Cee");
    // An extension that only starts with the accepted one, as in c.O21ab, must not be listed.
    fs::rename(dit / "Cee.O21a", dit / "c.O21ab");
    Schrijf(dit, "Delta", *Klant("Delta", "00 0000", "kw"));
    auto vorigJaar = Klant("Vorig");
    SchrijfVorigJaar(dit, "e", *vorigJaar);

    TDataList l;
    l.Lees(dit, {kSoortDitJaar}, true);
    // Column 0 is the file name without its extension, in lower case, and the rows are sorted by
    // it.
    EXPECT_THAT(Kolom(l, 0), ElementsAre("a", "b", "delta"));
    EXPECT_EQ(l.Rijen()[2].echteNaam, "Delta"); // shown in lower case, opened by its own name
    EXPECT_THAT(Kolom(l, 1), ElementsAre("Alfa BV", "Beta", "Delta"));
    EXPECT_THAT(Kolom(l, 2), ElementsAre("12345678201", "12345678201", "12345678201"));
    // Column 3 joins the period kind and the last-sent marker: "kw" and "00 0000" give "kw00
    // 0000".
    EXPECT_THAT(Kolom(l, 3), ElementsAre("m03 1504", "m03 1504", "kw00 0000"));
    // The deadline column follows InsturenVoor: a monthly filer who sent period 03 is due
    // 31-05-2021, and a quarterly filer with nothing sent is due 30-04-2021.
    EXPECT_THAT(Kolom(l, 5), ElementsAre("31-05-2021", "31-05-2021", "30-04-2021"));
    // The count text has one part per requested kind, so with this year's kind only, just the
    // three files here appear.
    EXPECT_EQ(l.TellingTekst(), "  3 bedrijven Vaxito2021");

    l.Lees(dit, {kSoortDitJaar, kSoortVorigJaar}, true);
    // Requesting last year's kind as well appends its count: one file, e.
    EXPECT_EQ(l.TellingTekst(), "  3 bedrijven Vaxito2021  1 bedrijven Vaxito2020");
}

// Table-driven test. Each case gives the period kind, the marker and the expected deadline text,
// and may also give the VAT index being filled. The first two digits of the marker are the last
// period sent: monthly "03" leads to April's return, due 31-05-2021, and "00" to January, due
// 28-02-2021. An empty expected text means that no deadline remains.
TEST_F(Beheer, DeadlineIsTheNextPeriodAfterTheLastReturnSent) {
    struct Geval {
        const char* soort;
        const char* marker;
        const char* termijn;
        int huidig = 0; // the VAT index the declaration is filled for
    };
    for (const Geval& g : std::initializer_list<Geval>{
             {"m", "03 1504", "31-05-2021"},
             {"m", "00 0000", "28-02-2021"}, // nothing sent yet: January
             {"m", "12 3101", ""},           // the year is done
             {"kw", "21 1504", "31-07-2021"},
             {"BK", "19 0102", "31-05-2021"}, // Nov-Jan sent, Feb-Apr next
             {"bk", "", "31-03-2021"},
             {"Jaar", "00 0000", "31-03-2022"},
             {"Jaar", "40 0101", ""},
             {"m", "kw 1504", "28-02-2021"}, // no period code: read as nothing sent
             {"", "03 1504", ""},
             // Filled for the third quarter: its deadline, unless it was sent already.
             {"kw", "00 0000", "31-10-2021", 15},
             {"kw", "27 1510", "31-01-2022", 15},
             {"m", "05 1506", "31-07-2021", 3}, // sent further than the period shown
             {"kw", "", "30-04-2021", 3},       // an index of another kind is not used
         }) {
        // dag starts at -1, so the check below proves that InsturenVoor writes it in every case:
        // non-zero exactly when a deadline text comes back, and zero when the text is empty.
        std::int32_t dag = -1;
        // Streaming the case fields names the failing case in the test output.
        EXPECT_EQ(InsturenVoor(g.soort, g.marker, dag, g.huidig), g.termijn)
            << g.soort << " " << g.marker << " " << g.huidig;
        EXPECT_EQ(dag != 0, *g.termijn != 0);
    }
}

// Files that cannot be opened normally are still listed, each with a status column (6) and a row
// state. A sibling ".O21$" file marks a declaration in use, a missing write permission marks it
// read-only, and content the reader rejects gives an error row.
TEST_F(Beheer, LockedReadOnlyAndDamagedFilesAreListedWithTheirState) {
    Schrijf(dit, "open", "Open BV");
    // An empty lock file with the same base name is enough to mark open.O21a as in use.
    Tekst(dit / "open.O21$", "");
    const fs::path ro = Schrijf(dit, "ro", "Alleen");
    // Removing owner_write is what makes ro.O21a show as read-only.
    fs::permissions(ro, fs::perms::owner_read | fs::perms::group_read);
    // A short byte string and an empty file both fail to read. The reader's message for each is
    // checked below.
    Tekst(dit / "stuk.O21a", std::string("\x01\x00\x00\x00\xff\xff\x00\x00", 8));
    Tekst(dit / "leeg.O21a", "");

    TDataList l;
    l.Lees(dit, {kSoortDitJaar}, true);
    // All four files get a row: the unreadable ones are listed, not skipped.
    ASSERT_EQ(l.Count(), 4u);
    EXPECT_THAT(Kolom(l, 0), ElementsAre("leeg", "open", "ro", "stuk"));
    EXPECT_THAT(Kolom(l, 6), ElementsAre("", "In gebruik", "Alleen-lezen", ""));
    EXPECT_EQ(l.Rijen()[1].status, kStatusInGebruik);
    // With the third argument of Lees true, a row in use is disabled so that it cannot be
    // selected.
    EXPECT_TRUE(l.Rijen()[1].uitgeschakeld);
    // A file that cannot be read shows the fixed error marker as its name and the reader's own
    // message in the aangifteVerzonden field.
    EXPECT_EQ(l.Rijen()[0].naam, "-- FOUT BIJ LEZEN --");
    EXPECT_EQ(l.Rijen()[0].aangifteVerzonden, "Datatype in ReadString is geen string");
    EXPECT_EQ(l.Rijen()[3].naam, "-- FOUT BIJ LEZEN --");
    EXPECT_EQ(l.Rijen()[3].aangifteVerzonden, "Onverwacht einde van de stream");

    // In use underlined, read-only in italics; the sort column and odd rows shaded.
    EXPECT_TRUE(l.CelOpmaak(1, 0).onderstreept);
    EXPECT_TRUE(l.CelOpmaak(2, 0).cursief);
    // Column 0 is the sort column by default, so it gets the darker F0F0F0. Other cells of an even
    // row stay white, and odd rows get F8F8F8.
    EXPECT_EQ(l.CelOpmaak(0, 0).achtergrond, 0xF0F0F0u);
    EXPECT_EQ(l.CelOpmaak(0, 1).achtergrond, 0xFFFFFFu);
    EXPECT_EQ(l.CelOpmaak(1, 1).achtergrond, 0xF8F8F8u);
    EXPECT_EQ(l.CelOpmaak(1, 1).tekst, 0xC0C0C0u); // disabled
    // Row 2 is read-only but not disabled, so its text stays black.
    EXPECT_EQ(l.CelOpmaak(2, 1).tekst, 0x000000u);
    l.Rijen()[1].geselecteerd = true;
    // A selected disabled row is marked, and its text turns from C0C0C0 to the darker 808080.
    EXPECT_TRUE(l.CelOpmaak(1, 1).markering);
    EXPECT_EQ(l.CelOpmaak(1, 1).tekst, 0x808080u);

    // In the conversion mode a row in use stays selectable.
    l.Lees(dit, {kSoortDitJaar}, false);
    EXPECT_FALSE(l.Rijen()[1].uitgeschakeld);
}

// Clicking a column header sorts by that column, and equal keys keep the order the rows had before
// the click. Clicking the same header again reverses the list as it stands.
TEST_F(Beheer, SortingTwiceReversesAndEqualKeysKeepThePreviousOrder) {
    Schrijf(dit, "c", "Zelfde");
    Schrijf(dit, "a", "zelfde");
    Schrijf(dit, "b", "Anders");
    Schrijf(dit, "d", *Klant("Later", "00 0000", "Jaar"));
    TDataList l;
    l.Lees(dit, {kSoortDitJaar}, true);
    EXPECT_THAT(Kolom(l, 0), ElementsAre("a", "b", "c", "d"));
    l.KlikKop(1); // Naam: compared in upper case; equal names keep the file-name order
    // The names compare in upper case as ANDERS (b), LATER (d) and ZELFDE twice. The tied a and c
    // keep their earlier file-name order.
    EXPECT_THAT(Kolom(l, 0), ElementsAre("b", "d", "a", "c"));
    l.KlikKop(1);
    // The second click reverses the whole list, so the tied c and a swap places too.
    EXPECT_THAT(Kolom(l, 0), ElementsAre("c", "a", "d", "b"));
    l.KlikKop(5); // the deadline, in the order of the calendar; equal ones by name
    // b, c and a are all due 31-05-2021 and d, a year filer with nothing sent, 31-03-2022. The
    // ties go by name, ANDERS first, and the two equal ZELFDE rows keep their previous order c, a.
    EXPECT_THAT(Kolom(l, 0), ElementsAre("b", "c", "a", "d"));
    // A newly chosen column starts in ascending order.
    EXPECT_TRUE(l.Oplopend());
}

// TekenToegestaan rejects path and wildcard characters, control bytes, DEL and bytes above 127.
// Accepteer strips the rejected characters and writes the result back into the field. It refuses a
// name that ends up empty or that is already used in the folder, and cuts longer names to 40
// characters.
TEST_F(Beheer, NewDeclarationNames) {
    EXPECT_TRUE(NieuweAangifteNaam::TekenToegestaan(' '));
    EXPECT_TRUE(NieuweAangifteNaam::TekenToegestaan('~'));
    EXPECT_TRUE(NieuweAangifteNaam::TekenToegestaan('&'));
    // int(c) in the failure message shows which byte was wrongly accepted.
    for (unsigned char c : std::string("\"*./:<>?\\|\x7f\x1f\xe9"))
        EXPECT_FALSE(NieuweAangifteNaam::TekenToegestaan(c)) << int(c);

    Schrijf(dit, "Bestaand", "Bestaand");
    NieuweAangifteNaam n(dit);
    MeldingOpname opname;
    std::string veld = "Jansen/Zn.";
    // The "/" and "." are stripped, the field is rewritten in place, and Bestand adds the folder
    // and the extension.
    EXPECT_TRUE(n.Accepteer(veld));
    EXPECT_EQ(veld, "JansenZn");
    EXPECT_EQ(n.Bestand(), dit / "JansenZn.O21a");

    veld = " ./ ";
    // Only spaces remain after stripping, so the name is refused with the empty-name message.
    EXPECT_FALSE(n.Accepteer(veld));
    veld = "bestaand";
    // The name differs from Bestaand.O21a only in case, yet it is refused, so the existence check
    // ignores case. The message quotes the typed name with the extension.
    EXPECT_FALSE(n.Accepteer(veld));
    veld = std::string(45, 'x');
    // Forty-five characters are accepted and cut to 40 with no message, as the three captured
    // messages show.
    EXPECT_TRUE(n.Accepteer(veld));
    EXPECT_EQ(n.Naam().size(), 40u);
    EXPECT_THAT(opname.teksten(),
                ElementsAre("Ongeldige tekens uit de naam worden verwijderd.",
                            "U dient een bestandsnaam op te geven",
                            "Een bestand met de naam \"bestaand.O21a\" is al aanwezig.\r\n"
                            "Kies een andere naam."));
}

// The constructor's mode picks the folder and the buttons: kBeheer opens this year's area with
// eight buttons, kConversie last year's area with five.
TEST_F(Beheer, SetUpOfBothModes) {
    gebieden.ZetDitJaar(dit.string());
    gebieden.ZetVorigJaar(vorig.string());
    TBestandsbeheer beheer(gebieden, TBestandsbeheer::kBeheer);
    // Folder paths in the title and from Map always end in a separator.
    EXPECT_EQ(beheer.Titel(), "Bestandsbeheer BTW Programma 2021 Solo - " + dit.string() + "/");
    EXPECT_EQ(beheer.Knoppen().front(), "&Kopi\xEBren bestanden");
    EXPECT_EQ(beheer.Knoppen().size(), 8u);
    TBestandsbeheer conversie(gebieden, TBestandsbeheer::kConversie);
    EXPECT_EQ(conversie.Map(), vorig.string() + "/");
    EXPECT_THAT(conversie.Knoppen(),
                ElementsAre("Converteren...", "&Uitschakelen bestand", "&Zoek opslaggebied",
                            "&Print bestandslijst", "&Help"));

    // Without Dir_VorigJaar the conversion starts in last year's program's storage area.
    instellingen.GeefGebruikersInstellingen().WriteDirectory(kProgrammaSectie,
                                                             instelling::DirVorigJaar.naam, "");
    // With Dir_VorigJaar cleared, gebieden.VorigJaar falls back to the directory stored under
    // DirDitJaarVorigJaar, here ander.
    instellingen.GeefGebruikersInstellingen().WriteDirectory(instelling::DirDitJaarVorigJaar.sectie,
                                                             instelling::DirDitJaarVorigJaar.naam,
                                                             ander.string());
    EXPECT_EQ(gebieden.VorigJaar(), ander.string() + "/");

    MeldingOpname opname;
    // A folder that does not exist is refused and the current folder is kept. MeldingOpname
    // captures the message this shows.
    EXPECT_FALSE(beheer.ZetMap((omgeving_.root / "bestaat niet").string()));
    EXPECT_EQ(beheer.Map(), dit.string() + "/");
}

// Verwijder moves a declaration and every file of its family, such as the backup and the notes, to
// the trash. A file of another program year with the same base name stays, and so does a
// declaration in use.
TEST_F(Beheer, DeleteMovesTheDeclarationsOwnFilesToTheTrash) {
    gebieden.ZetDitJaar(dit.string());
    const fs::path p = Schrijf(dit, "klant", "Klant BV");
    Schrijf(dit, "klant", "Klant BV"); // leaves the backup klant.O21a~
    Tekst(dit / "klant.O21Q", "notities");
    Tekst(dit / "klant.O20a", "vorig jaar"); // last year's file of the same client stays
    Schrijf(dit, "open", "Open");
    Tekst(dit / "open.O21$", "");
    const std::string inhoud = Lees(p);

    TBestandsbeheer beheer(gebieden, TBestandsbeheer::kBeheer);
    // SelecteerAlles covers both rows, but open is in use and disabled, so only klant is to be
    // deleted. Its line is the file name padded to 20 columns followed by the company name.
    beheer.SelecteerAlles();
    EXPECT_THAT(beheer.TeVerwijderen(), ElementsAre("klant               Klant BV"));
    MeldingOpname opname;
    ASSERT_TRUE(beheer.Verwijder());
    // A plain deletion shows no message.
    EXPECT_TRUE(opname.teksten().empty());
    EXPECT_EQ(Namen(dit), (std::set<std::string>{"klant.O20a", "open.O21$", "open.O21a"}));
    // The trash follows the freedesktop.org layout: the files go under files/, and each one gets a
    // .trashinfo entry under info/ holding its encoded original path and the deletion time.
    EXPECT_EQ(Namen(Prullenbak() / "files"),
              (std::set<std::string>{"klant.O21Q", "klant.O21a", "klant.O21a~"}));
    EXPECT_EQ(Lees(Prullenbak() / "files" / "klant.O21a"), inhoud);
    EXPECT_EQ(Lees(Prullenbak() / "info" / "klant.O21a.trashinfo"),
              "[Trash Info]\nPath=" + TrashPad((dit / "klant.O21a").string()) +
                  "\nDeletionDate=2021-04-20T09:30:05\n");
    // TrashPad percent-encodes the space in "dit jaar".
    EXPECT_NE(TrashPad((dit / "klant.O21a").string()).find("/dit%20jaar/klant.O21a"),
              std::string::npos);
    // The list is read again after deleting, leaving only the row in use.
    EXPECT_THAT(Kolom(beheer.Lijst(), 0), ElementsAre("open"));

    // The same name deleted again gets its own place in the trash.
    Schrijf(dit, "klant", "Klant BV");
    beheer.Vernieuw();
    Kies(beheer, "klant");
    ASSERT_TRUE(beheer.Verwijder());
    // A second klant.O21a in the trash gets ".2" before its extension, and its info entry is named
    // to match.
    EXPECT_TRUE(fs::exists(Prullenbak() / "files" / "klant.2.O21a"));
    EXPECT_TRUE(fs::exists(Prullenbak() / "info" / "klant.2.O21a.trashinfo"));
}

// Each operation checks the lock file again at the moment it acts. So a lock that appears after
// the list was read still stops delete, move and rename, each with its own message and with no
// file touched.
TEST_F(Beheer, ADeclarationOpenElsewhereIsNotMovedRenamedOrDeleted) {
    gebieden.ZetDitJaar(dit.string());
    Schrijf(dit, "klant", "Klant BV");
    TBestandsbeheer beheer(gebieden, TBestandsbeheer::kBeheer);
    beheer.SelecteerAlles();
    // The lock appears after the list was made: the operation itself asks again.
    Tekst(dit / "klant.O21$", "");
    MeldingOpname opname;
    EXPECT_FALSE(beheer.Verwijder());
    beheer.SelecteerAlles();
    beheer.Lijst().Rijen()[0].uitgeschakeld = false; // as if the list were older than the lock
    EXPECT_FALSE(beheer.Verplaats(ander.string()));
    beheer.Lijst().Rijen()[0].uitgeschakeld = false;
    EXPECT_FALSE(beheer.Hernoem([](const std::string&, const std::string&) {
        return std::optional<std::string>("nieuw");
    }));
    EXPECT_THAT(opname.teksten(),
                ElementsAre("Het bestand klant.O21a is elders geopend en wordt niet verwijderd.",
                            "Het bestand klant.O21a is elders geopend en wordt niet verplaatst.",
                            "Het bestand klant.O21a is elders geopend en wordt niet hernoemd."));
    EXPECT_EQ(Namen(dit), (std::set<std::string>{"klant.O21$", "klant.O21a"}));
    // The trash is not even created.
    EXPECT_FALSE(fs::exists(Prullenbak() / "files"));

    // A row in use is disabled and stays so; the selection then holds nothing to work on.
    beheer.Vernieuw();
    beheer.SelecteerAlles();
    // Uitschakelen does not enable a row in use; it stays disabled.
    beheer.Uitschakelen();
    EXPECT_TRUE(beheer.Lijst().Rijen()[0].uitgeschakeld);
    opname.meldingen().clear();
    // When every selected row is disabled, Open reports that nothing is selected.
    EXPECT_FALSE(beheer.Open());
    EXPECT_THAT(opname.teksten(), ElementsAre("Er zijn geen bestanden geselecteerd"));
}

// Kopieer into the source folder makes "(2)" copies of the declaration and its notes. Verplaats
// refuses the same folder, and where a name is taken in the target it renames the moved files.
TEST_F(Beheer, CopyRenamesOnCollisionAndMoveRefusesTheSameFolder) {
    gebieden.ZetDitJaar(dit.string());
    Schrijf(dit, "klant", "Klant BV");
    Tekst(dit / "klant.O21Q", "notities");
    Schrijf(ander, "klant", "Ander");
    TBestandsbeheer beheer(gebieden, TBestandsbeheer::kBeheer);
    Kies(beheer, "klant");

    MeldingOpname opname;
    ASSERT_TRUE(beheer.Kopieer(dit.string())); // into the folder itself: a second copy
    EXPECT_EQ(Namen(dit), (std::set<std::string>{"klant (2).O21Q", "klant (2).O21a", "klant.O21Q",
                                                 "klant.O21a"}));
    EXPECT_EQ(Lees(dit / "klant (2).O21a"), Lees(dit / "klant.O21a"));
    // The copy ends up with owner read and write permissions only.
    EXPECT_EQ(fs::status(dit / "klant (2).O21a").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // The list is read again and now shows the copy as well.
    EXPECT_THAT(Kolom(beheer.Lijst(), 0), ElementsAre("klant", "klant (2)"));

    // A trailing separator still counts as the same folder.
    EXPECT_FALSE(beheer.Verplaats(dit.string() + "/"));
    EXPECT_THAT(opname.teksten(), ElementsAre("Bestanden staan al in " + dit.string() + "/"));

    // A name taken in the target folder: the moved declaration and its notes get a new one.
    const std::string anderInhoud = Lees(ander / "klant.O21a");
    // Only klant is selected, so only it moves. Because klant.O21a already exists in ander, it and
    // its notes arrive as "klant (2)" and ander's own file is untouched.
    ASSERT_TRUE(beheer.Verplaats(ander.string()));
    EXPECT_EQ(Lees(ander / "klant.O21a"), anderInhoud);
    EXPECT_EQ(Namen(ander),
              (std::set<std::string>{"klant (2).O21Q", "klant (2).O21a", "klant.O21a"}));
    EXPECT_EQ(Namen(dit), (std::set<std::string>{"klant (2).O21Q", "klant (2).O21a"}));
    // LaatsteDoel keeps the last target folder, with a separator appended.
    EXPECT_EQ(beheer.LaatsteDoel(), ander.string() + "/");
}

// Hernoem asks for a new name for each selected row through the callback and renames a declaration
// together with its notes. A refused name ends the series with one error message, and renames
// already done are kept.
TEST_F(Beheer, RenameTakesAllFilesOrNone) {
    gebieden.ZetDitJaar(dit.string());
    Schrijf(dit, "een", "Een");
    Tekst(dit / "een.O21Q", "notities");
    Schrijf(dit, "twee", "Twee");
    Schrijf(dit, "bezet", "Bezet");
    TBestandsbeheer beheer(gebieden, TBestandsbeheer::kBeheer);
    Kies(beheer, "een");
    Kies(beheer, "twee");

    std::vector<std::string> titels;
    std::vector<std::string> antwoorden = {"Nieuw/Naam.", "BEZET"};
    MeldingOpname opname;
    // The callback gets the dialog title and the current name and answers with the typed text, or
    // nullopt to cancel.
    EXPECT_FALSE(beheer.Hernoem([&](const std::string& titel, const std::string&) {
        titels.push_back(titel);
        const std::string a = antwoorden.front();
        antwoorden.erase(antwoorden.begin());
        return std::optional<std::string>(a);
    }));
    // Both rows were asked, so een was renamed before twee failed.
    EXPECT_THAT(titels, ElementsAre("Wijzigen naam een", "Wijzigen naam twee"));
    EXPECT_THAT(opname.teksten(), ElementsAre("Fout bij het wijzigen van de naam"));
    // "Nieuw/Naam." was cleaned as NieuweAangifteNaam does. twee kept its name because BEZET
    // collides with bezet.O21a when case is ignored.
    EXPECT_EQ(Namen(dit), (std::set<std::string>{"NieuwNaam.O21Q", "NieuwNaam.O21a", "bezet.O21a",
                                                 "twee.O21a"}));

    // Cancel stops the series; a name equal but for case changes nothing.
    beheer.SelecteerAlles();
    int gevraagd = 0;
    // Rows come in list order, bezet first: it answers "BeZeT", a change of case only, which
    // renames nothing. The second call returns nullopt, which cancels.
    EXPECT_TRUE(beheer.Hernoem([&](const std::string&, const std::string& naam) {
        return ++gevraagd == 1 ? std::optional<std::string>(naam == "bezet" ? "BeZeT" : "x")
                               : std::nullopt;
    }));
    // Two questions for three rows, since the cancel stops the series; Hernoem still returns true.
    EXPECT_EQ(gevraagd, 2);
    EXPECT_EQ(Namen(dit), (std::set<std::string>{"NieuwNaam.O21Q", "NieuwNaam.O21a", "bezet.O21a",
                                                 "twee.O21a"}));
}

TEST_F(Beheer, DisableOpenAndPrint) {
    gebieden.ZetDitJaar(dit.string());
    Schrijf(dit, "a", "Alfa");
    const fs::path ro = Schrijf(dit, "b", "Beta");
    fs::permissions(ro, fs::perms::owner_read);
    for (int i = 0; i < 5; ++i) Schrijf(dit, "c" + std::to_string(i), "Klant " + std::to_string(i));
    TBestandsbeheer beheer(gebieden, TBestandsbeheer::kBeheer);
    auto& rijen = beheer.Lijst().Rijen();

    MeldingOpname opname;
    // Selecting row 1, the read-only file b, makes Open refuse with the read-only message.
    beheer.Selecteer(1, true);
    EXPECT_FALSE(beheer.Open());
    rijen[1].uitgeschakeld = true;
    // Row 1 is forced to disabled first, to show that Uitschakelen enables a read-only row rather
    // than toggling it.
    beheer.Uitschakelen(); // a read-only row always becomes enabled
    EXPECT_FALSE(rijen[1].uitgeschakeld);
    beheer.Selecteer(1, false);
    // The right click on row 0 makes it the row that Uitschakelen then acts on.
    beheer.RechtsKlik(0);
    beheer.Uitschakelen();
    EXPECT_TRUE(rijen[0].uitgeschakeld);
    EXPECT_EQ(TDataList::Cel(rijen[0], 6), "Uitgeschakeld");
    // With only the disabled row selected, Open reports that no files are selected.
    EXPECT_FALSE(beheer.Open());
    // A second Uitschakelen enables the row again. Open then succeeds, and TeOpenen gives the full
    // path with the extension.
    beheer.Uitschakelen();
    ASSERT_TRUE(beheer.Open());
    EXPECT_EQ(beheer.TeOpenen(), dit / "a.O21a");
    EXPECT_THAT(opname.teksten(),
                ElementsAre("Dit is een alleen-lezen bestand en kan niet geopend worden.",
                            "Er zijn geen bestanden geselecteerd"));

    const auto regels = beheer.PrintRegels(14); // 4 rows a page
    // Seven rows at four a page. Page one has three header lines, four rows and the "~~~" break;
    // page two has three header lines and the last three rows, with no break at the end.
    ASSERT_EQ(regels.size(), 3u + 4u + 1u + 3u + 3u);
    EXPECT_EQ(regels[0], "Datum: 20-04-2021");
    // The page line ends in the "###" placeholder rather than a number.
    EXPECT_EQ(regels[1].substr(regels[1].size() - 9), "Blad: ###");
    EXPECT_EQ(regels[2], "Bestand             Naam                                    Fisc. nr.  "
                         "    BTW verz.      ICP verz.      Insturen voor  Status");
    // Row lines use the header's column widths: file name 20, name 40, then the fixed-width
    // number, marker and deadline columns.
    EXPECT_EQ(regels[3], "a                   Alfa                                    "
                         "12345678201    m03 1504                      31-05-2021");
    EXPECT_EQ(regels[7], "~~~");
    // Each page repeats the same header lines.
    EXPECT_EQ(regels[8], regels[0]);
    EXPECT_EQ(beheer.StatusTelling(), "  7 bedrijven Vaxito2021");
}

// SluitVraag gives a confirmation text only when an area was already set and the folder differs
// from it. Sluit(true) stores the folder, and Sluit(false) stores it only where no question was
// asked.
TEST_F(Beheer, ClosingStoresTheFolderOfTheMode) {
    gebieden.ZetDitJaar(dit.string());
    {
        TBestandsbeheer beheer(gebieden, TBestandsbeheer::kBeheer);
        ASSERT_TRUE(beheer.ZetMap(ander.string()));
        EXPECT_EQ(beheer.SluitVraag(), "Opslaggebied aangiften dit jaar wijzigen van \r\n" +
                                           dit.string() + "\r\nnaar\r\n" + ander.string() + " ?");
        // Answering no leaves the stored area as it was; answering yes then stores ander.
        beheer.Sluit(false);
        EXPECT_EQ(gebieden.DitJaar(), dit.string() + "/");
        beheer.Sluit(true);
        EXPECT_EQ(gebieden.DitJaar(), ander.string() + "/");
    }
    {
        // Without a storage area the folder becomes it without a question.
        gebieden.ZetDitJaar("");
        TBestandsbeheer beheer(gebieden, TBestandsbeheer::kBeheer);
        EXPECT_EQ(beheer.Map(), "");
        ASSERT_TRUE(beheer.ZetMap(dit.string()));
        // With no area set, there is no question and Sluit(false) still stores the folder.
        EXPECT_EQ(beheer.SluitVraag(), "");
        beheer.Sluit(false);
        EXPECT_EQ(gebieden.DitJaar(), dit.string() + "/");
    }
    {
        TBestandsbeheer beheer(gebieden, TBestandsbeheer::kConversie);
        ASSERT_TRUE(beheer.ZetMap(vorig.string()));
        EXPECT_EQ(beheer.SluitVraag(), "");
        // In conversion mode closing stores last year's folder without asking, and Sluit returns
        // an empty path.
        EXPECT_EQ(beheer.Sluit(false), fs::path());
        EXPECT_EQ(gebieden.VorigJaar(), vorig.string() + "/");
    }
}

// LeesDialoog gives three groups, each with a path and a flag telling whether it is kept in the
// central file for all users. BewaarDialoog writes each group to the user settings or the central
// file according to that flag.
TEST_F(Beheer, StorageAreasDialogWithAReadOnlyCentralFile) {
    const fs::path centraal = omgeving_.Centraal();
    // The central file holds Dir_Kantoor, so group 0 starts as shared.
    TijdelijkeOmgeving::Schrijf(centraal,
                                "[Vaxito2021Solo]\r\nDir_Kantoor=" + ander.string() + "\r\n");
    instellingen.OpenNetwerkInstellingen(centraal.string());
    {
        auto d = gebieden.LeesDialoog();
        ASSERT_EQ(d.groepen.size(), 3u);
        EXPECT_EQ(d.waarschuwing, "");
        EXPECT_TRUE(d.groepen[0].voorAlleGebruikers);
        EXPECT_EQ(d.groepen[0].pad, ander.string() + "/");
        EXPECT_EQ(d.groepen[1].pad, ander.string() + "/"); // print settings fall back to the office
        EXPECT_FALSE(d.groepen[2].voorAlleGebruikers);
        // Stored for this user only: the key leaves the shared file.
        d.groepen[0].voorAlleGebruikers = false;
        d.groepen[0].pad = dit.string();
        d.groepen[2].voorAlleGebruikers = true;
        d.groepen[2].pad = vorig.string();
        // Group 0 is now per user, so its key must leave the central file. Group 2 becomes shared
        // and is written there.
        gebieden.BewaarDialoog(d);
        EXPECT_EQ(gebieden.Kantoor(), dit.string() + "/");
        EXPECT_EQ(gebieden.Teksten(), vorig.string() + "/");
        TVynIniFile ini(centraal);
        EXPECT_FALSE(ini.ValueExists(kProgrammaSectie, instelling::DirKantoor.naam));
        // The central file gets the path as given, with no separator added, while Teksten returns
        // it with one.
        EXPECT_EQ(ini.ReadString(kProgrammaSectie, instelling::DirTeksten.naam, ""),
                  vorig.string());
    }
    // A central file kept by a database provider is read-only for the program.
    TVynIniFile(centraal).WriteString("Algemeen", "ProviderType", "db");
    TVynIniFile(centraal).WriteString("Algemeen", "dbAuthentication", "3");
    // Reopening after the provider keys are added makes LeesDialoog show the warning and lock the
    // shared group.
    instellingen.OpenNetwerkInstellingen(centraal.string());
    auto d = gebieden.LeesDialoog();
    EXPECT_EQ(d.waarschuwing, "Geen schrijfrechten op VynmoorNetwerk.ini");
    EXPECT_FALSE(d.groepen[2].knopActief); // the shared value cannot be changed
    EXPECT_FALSE(d.groepen[2].vinkjeActief);
    // Group 0 is stored per user now, so its button stays active.
    EXPECT_TRUE(d.groepen[0].knopActief);
}

// Zoek walks the tree below the root, hidden directories included, and reports each folder holding
// a file with the registered extension in any case. A last-year file (O20a) does not count, and
// the symlink loop must not hang the walk. The callback gets each directory visited, and returning
// false stops the walk.
TEST_F(Beheer, SearchFindsEveryFolderWithDeclarations) {
    fs::create_directories(ander / "x" / ".verborgen");
    fs::create_directories(ander / "y" / "z");
    Tekst(ander / "x" / ".verborgen" / "k.O21a", "");
    Tekst(ander / "y" / "z" / "K.o21A", "");
    Tekst(ander / "y" / "k.O20a", "");
    fs::create_directory_symlink(ander, ander / "y" / "lus"); // never followed
    ZoekOpslaggebieden zoek;
    zoek.Registreer("Vaxito2021", "O21a");
    // With only one registration there is nothing to choose between, so the choice is hidden.
    EXPECT_FALSE(zoek.KeuzeZichtbaar());
    std::vector<fs::path> bezocht;
    zoek.Zoek(ander, 0, [&](const fs::path& p) {
        bezocht.push_back(p);
        return true;
    });
    EXPECT_THAT(zoek.Resultaten(),
                ElementsAre((ander / "x" / ".verborgen").string(), (ander / "y" / "z").string()));
    EXPECT_EQ(bezocht.size(), 5u);
    EXPECT_EQ(zoek.Label(), "Gevonden opslaggebieden Vaxito2021 in " + ander.string());
    // The print lines indent each result by five spaces, and the first result is the third line.
    EXPECT_EQ(zoek.PrintRegels()[2], "     " + (ander / "x" / ".verborgen").string());

    // A callback that returns false at once leaves no results, and the label switches to the
    // not-found wording.
    zoek.Zoek(ander, 0, [](const fs::path&) { return false; }); // stopped at once
    EXPECT_EQ(zoek.Label(), "Geen opslaggebieden Vaxito2021 in " + ander.string() + " gevonden.");
}

TEST_F(Beheer, FileOperationsNeverReplaceAFile) {
    Tekst(dit / "a", "a");
    Tekst(dit / "b", "b");
    std::string fout;
    // The target exists, so each primitive fails, fills fout, and leaves both files as they were.
    EXPECT_FALSE(HernoemZonderOverschrijven(dit / "a", dit / "b", fout));
    EXPECT_FALSE(fout.empty());
    EXPECT_FALSE(KopieerZonderOverschrijven(dit / "a", dit / "b", fout));
    EXPECT_FALSE(VerplaatsZonderOverschrijven(dit / "a", dit / "b", fout));
    EXPECT_EQ(Lees(dit / "a"), "a");
    EXPECT_EQ(Lees(dit / "b"), "b");
    // A failed copy or move leaves no temporary file behind in the folder.
    EXPECT_EQ(Namen(dit), (std::set<std::string>{"a", "b"})); // no temporary file left behind
    EXPECT_TRUE(KopieerZonderOverschrijven(dit / "a", ander / "a", fout)) << fout;
    // A move into another folder under a new name carries the content along.
    EXPECT_TRUE(VerplaatsZonderOverschrijven(dit / "b", ander / "c", fout)) << fout;
    EXPECT_EQ(Namen(ander), (std::set<std::string>{"a", "c"}));
    EXPECT_EQ(Lees(ander / "c"), "b");

    // A declaration's own files: its base name and this program year's extensions only.
    for (const char* n : {"k.O21a", "k.O21a~", "k.O21Q", "k.o21$", "k.O20a", "k.x.O21a", "kk.O21a",
                          "k.O21a.tmp1-2", "k.txt"})
        Tekst(vorig / n, "");
    std::vector<std::string> familie;
    // FamilieBestanden matches the exact base name followed by an extension that starts with the
    // year letters of O21a, in any case. So k.o21$ and the backup are included, while k.x.O21a,
    // kk.O21a, the temporary file, O20a and .txt are not.
    for (const auto& p : FamilieBestanden(vorig, "k", JaarLetters("O21a")))
        familie.push_back(p.filename().string());
    // The names come back in byte order, so upper-case Q sorts before a, and "O" before "o".
    EXPECT_THAT(familie, ElementsAre("k.O21Q", "k.O21a", "k.O21a~", "k.o21$"));
}
