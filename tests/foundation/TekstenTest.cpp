/*
 * Checks the text, name, address, message and identifier-list helpers by comparing their results
 * on small inputs with expected texts. The text cases cover padding, trimming, case changes,
 * searches that ignore case, normalising of bytes above 127, word and list splitting, URL coding,
 * version comparison, path parts and line splitting. The name and address cases split a full name
 * or street line into parts and join parts back. The message case depends on a recording sink and
 * on silence being switched off again before the test ends.
 */
#include "foundation/Teksten.h"
#include "foundation/Melding.h"
#include "foundation/Namen.h"
#include "foundation/TIDstringlist.h"

#include <gtest/gtest.h>

using namespace vaxito;

TEST(Teksten, PaddingTrimmingAndCase) {
    // VulLinks pads on the left up to the total width and VulRechts pads on the right; NulOpvullen
    // does the same with zeros for a number.
    EXPECT_EQ(VulLinks("7", '0', 3), "007");
    EXPECT_EQ(VulRechts("ab", '.', 4), "ab..");
    EXPECT_EQ(NulOpvullen(5, 2), "05");
    EXPECT_EQ(Trim("  a b \t"), "a b \t"); // blanks only
    // Only a to z change; the byte above 127 comes through as it was.
    EXPECT_EQ(Hoofdletters("abc\xE9"), "ABC\xE9");
    // The match ignores case and only the first one goes, so the later lowercase word stays.
    EXPECT_EQ(VerwijderEerste("Hello World hello", "HELLO"), " World hello");
    // BevatTekst and EindigtOp also ignore case, as XITO and .pdf show.
    EXPECT_TRUE(BevatTekst("Vaxito2021", "XITO"));
    EXPECT_TRUE(EindigtOp("rapport.PDF", ".pdf"));
    // Positions count from 1: in abcb the first b is at 2 and the last at 4.
    EXPECT_EQ(EerstePositie("b", "abcb"), 2);
    EXPECT_EQ(LaatstePositie("b", "abcb"), 4);
    // Letters, the blank and the dot all go; only the digits are kept.
    EXPECT_EQ(AlleenCijfers("NL 12.34"), "1234");
}

TEST(Teksten, Normaliseer) {
    // Normaliseer lowercases, drops blanks, hyphens and dots, and turns these three bytes above
    // 127 into plain e, u and o.
    EXPECT_EQ(Normaliseer("Caf\xE9 M\xFCller-\xD8stergaard"), "cafemullerostergaard");
    EXPECT_EQ(Normaliseer("\xC6gir"), "gir"); // other letters above 127 drop out
    // Both sides are normalised before comparing, so dots, blanks and case do not count.
    EXPECT_TRUE(ZelfdeGenormaliseerd("J. de Vries B.V.", "j de vries bv"));
    // Both the text and the searched part are normalised, so the two bytes above 127 followed by n
    // match EEN.
    EXPECT_TRUE(BevatGenormaliseerd("Bakkerij \xC9\xE9n", "EEN"));
}

TEST(Teksten, WordsAndLists) {
    // Words count from 1 and the empty piece between the two separators is not a word, so word 2
    // is b.
    EXPECT_EQ(Woord(2, "a;;b;c", ";"), "b");
    // A word number past the last word gives an empty text.
    EXPECT_EQ(Woord(4, "a;b", ";"), "");
    std::vector<std::string> lijst;
    // Each piece is trimmed and pieces that end up empty are left out.
    SplitsOpTeken(" a ; ;b ", ';', lijst);
    EXPECT_EQ(lijst, (std::vector<std::string>{"a", "b"}));
    // Blank, ampersand, CR and LF become percent codes, while the control byte 0x01 is dropped.
    EXPECT_EQ(UrlCodeer("a b&c\x01\r\n"), "a%20b%26c%0D%0A");
    // The result is -1, 0 or 1, missing parts count as zero, and each part is compared as a
    // number, so 10 ranks above 9.
    EXPECT_EQ(VergelijkVersie("1.2", "1.2.0.0"), 0);
    EXPECT_EQ(VergelijkVersie("1.10", "1.9"), 1);
    EXPECT_EQ(VergelijkVersie("1.9", "2"), -1);
}

TEST(Teksten, PathsAcceptBothSeparators) {
    // The folder part keeps its trailing separator, for backslash and slash alike.
    EXPECT_EQ(MapDeel("C:\\data\\klant.O21a"), "C:\\data\\");
    EXPECT_EQ(MapDeel("/home/a/klant.O21a"), "/home/a/");
    EXPECT_EQ(BestandsNaamDeel("/home/a/klant.O21a"), "klant.O21a");
    // Only the last path part can hold an extension, so the dot in the folder name does not count.
    EXPECT_EQ(ExtensieDeel("map.v2\\klant"), "");
    EXPECT_EQ(ExtensieDeel("klant.O21a"), ".O21a");
    // The dot is added when missing, and a name that already ends in the extension, in any case,
    // is left as it is.
    EXPECT_EQ(VoegExtensieToe("klant", "O21a"), "klant.O21a");
    EXPECT_EQ(VoegExtensieToe("klant.o21A", ".O21a"), "klant.o21A");
    EXPECT_EQ(VerwijderExtensie("/a/klant.O21a"), "/a/klant");
    // A drive or share path gets a backslash and a slash path gets a slash.
    EXPECT_EQ(MetSlash("C:"), "C:\\");
    EXPECT_EQ(MetSlash("/home/a"), "/home/a/");
    EXPECT_EQ(MetSlash("\\\\server\\share"), "\\\\server\\share\\");
    EXPECT_EQ(ZonderSlash("/home/a/"), "/home/a");
    // A lone root slash is kept.
    EXPECT_EQ(ZonderSlash("/"), "/");
    EXPECT_TRUE(PadGeldig("\\\\server\\share\\x"));
    EXPECT_TRUE(PadGeldig("C:\\x\\y"));
    // A doubled separator after the drive, a colon after the drive part and a question mark each
    // make the path invalid.
    EXPECT_FALSE(PadGeldig("C:\\x\\\\y"));
    EXPECT_FALSE(PadGeldig("C:\\x:y"));
    EXPECT_FALSE(PadGeldig("C:\\x?"));
}

TEST(Teksten, LinesEndInCrLfLfOrCr) {
    using R = std::vector<std::string>;
    // Each case holds the raw bytes, the lines TekstRegels must return and the line end Regeleinde
    // must report.
    const struct {
        const char* bytes;
        R regels;
        const char* einde;
    } gevallen[] = {
        {"a\r\nb\r\n", R{"a", "b"}, "\r\n"},
        {"a\nb", R{"a", "b"}, "\n"},
        {"a\rb\rc\r", R{"a", "b", "c"}, "\r"}, // older Mac files
        {"a\r\rb\n\r\nc", R{"a", "", "b", "", "c"}, "\r"},
        {"\n", R{""}, "\n"},
        {"geen einde", R{"geen einde"}, "\r\n"},
        {"", R{}, "\r\n"},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(TekstRegels(g.bytes), g.regels) << g.bytes;
        // Regeleinde reports the end of the first line, so a text starting a CR CR gives CR even
        // though LF comes later; a text without any line end gives CRLF.
        EXPECT_EQ(Regeleinde(g.bytes), g.einde) << g.bytes;
        // The lengths with line ends cover the text exactly, one per line.
        const std::string_view t = g.bytes;
        // RegelLengte is one line's length with its end, so stepping by it from 0 must land
        // exactly on the text size, in as many steps as there are lines: a CR LF b CR LF takes
        // steps of 3 and 3.
        std::size_t n = 0, begin = 0;
        for (; begin < t.size(); ++n) begin += RegelLengte(t, begin);
        EXPECT_EQ(begin, t.size());
        EXPECT_EQ(n, g.regels.size()) << g.bytes;
    }
}

TEST(Namen, SplitsNaam) {
    struct {
        const char* naam;
        const char *voorletters, *tussenvoegsel, *achternaam;
    } gevallen[] = {
        {"Jansen, J.P.", "J.P.", "", "Jansen"},
        {"J. van der Berg", "J.", "van der", "Berg"},
        {"Jan Peter Berg", "Jan", "", "Peter Berg"},
        {"J. P. Berg Smit", "J. P.", "", "Berg Smit"},
        {"Berg", "", "", "Berg"},
        {"de Vries", "", "de", "Vries"},
        {"A. de la Fuente", "A.", "de la", "Fuente"},
        {"  ", "", "", ""},
    };
    // A comma puts the surname first; otherwise dotted initials or the first word become the first
    // part, and prefixes such as de and van der go to the middle part.
    for (const auto& g : gevallen) {
        std::string v, t, a;
        // The last argument limits the length of the initials, as the call with 6 below shows.
        SplitsNaam(g.naam, v, t, a, 10);
        EXPECT_EQ(v, g.voorletters) << g.naam;
        EXPECT_EQ(t, g.tussenvoegsel) << g.naam;
        EXPECT_EQ(a, g.achternaam) << g.naam;
    }
    std::string v, t, a;
    // Seven dotted initials of two characters each are cut to six characters.
    SplitsNaam("A.B.C.D.E.F.G. Berg", v, t, a, 6);
    EXPECT_EQ(v, "A.B.C.");
    // The parts are trimmed and an empty middle part leaves no double blank.
    EXPECT_EQ(NaamSamenvoegen("J.", "", " Berg "), "J. Berg");
}

TEST(Namen, SplitsAdres) {
    std::string s, n, t;
    // The number is the digit run after the street name, and what follows it, trimmed, becomes the
    // addition.
    SplitsAdres(" Kerkstraat 12a bis ", s, n, t);
    EXPECT_EQ(s, "Kerkstraat");
    EXPECT_EQ(n, "12");
    EXPECT_EQ(t, "a bis");
    SplitsAdres("2e Hugo de Grootstraat 7", s, n, t); // a leading digit belongs to the street
    EXPECT_EQ(s, "2e Hugo de Grootstraat");
    EXPECT_EQ(n, "7");
    // Without any number the whole text is the street and the number stays empty.
    SplitsAdres("Postbus", s, n, t);
    EXPECT_EQ(s, "Postbus");
    EXPECT_EQ(n, "");
    // The three parts are joined with single blanks.
    EXPECT_EQ(AdresSamenvoegen("Kerkstraat", "12", "a"), "Kerkstraat 12 a");
}

TEST(Melding, SinkRecordsAndSilenceAnswersAtOnce) {
    // While opname exists, shown texts are recorded and this confirmation with kJa and kNee is
    // answered with mrYes.
    MeldingOpname opname;
    EXPECT_EQ(ToonMelding("Vraag?", MeldingSoort::Bevestiging, kJa | kNee), mrYes);
    // In silent mode the answer comes at once as mrOk and nothing is recorded, as the last check
    // shows; silence is switched back off before the test ends.
    ZetStil(true);
    EXPECT_EQ(ToonMelding("stil", MeldingSoort::Fout, kOk), mrOk);
    ZetStil(false);
    EXPECT_EQ(opname.teksten(), std::vector<std::string>{"Vraag?"});
}

TEST(TIDstringlist, OwnsIdentifiers) {
    TIDstringlist l;
    // Add stores each text with its integer identifier.
    l.Add("a", 7);
    l.Add("b", 9);
    EXPECT_EQ(l.ID(1), 9);
    // An index past the end gives identifier 0.
    EXPECT_EQ(l.ID(5), 0);
    // After Delete(0) the text b moves to index 0.
    l.Delete(0);
    EXPECT_EQ(l.Strings(0), "b");
}
