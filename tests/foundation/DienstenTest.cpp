/*
 * Exercises the error log, recognition and saving of documents, copying when newer, and platform
 * lookups for versions and folders. LogMap gives each test its own temporary folder and points the
 * settings folder there, so the log that ErrorMessage writes lands inside it, and resets the
 * settings folder to an empty path afterwards. MeldingOpname records the texts that were shown,
 * which lets a test tell a displayed message from one that was only logged.
 */
#include "foundation/Documenten.h"
#include "foundation/ErrorLog.h"
#include "foundation/Systeem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vaxito;
namespace fs = std::filesystem;

namespace {
struct LogMap {
    fs::path map = fs::temp_directory_path() /
                   ("vaxito-log-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    LogMap() {
        fs::create_directories(map);
        ZetInstellingenMap(map);
    }
    ~LogMap() {
        ::chmod(map.c_str(), 0755);
        fs::remove_all(map);
        ZetInstellingenMap({});
    }
    std::string Log() const {
        std::ifstream in(LogBestandsNaam());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
} // namespace

TEST(ErrorLog, EntriesAreLoggedAsPrintableLines) {
    LogMap m;
    MeldingOpname opname;
    // With 0 the text is shown and logged; with 1 below it is only logged, so the recorder still
    // holds a single text.
    ErrorMessage("Eerste regel \xE9\x80\r\ntweede\r\nderde", 0);
    EXPECT_EQ(opname.teksten(),
              std::vector<std::string>{"Eerste regel \xE9\x80\r\ntweede\r\nderde"});
    ErrorMessage("alleen in het log", 1);
    EXPECT_EQ(opname.teksten().size(), 1u);
    const std::string log = m.Log();
    // In the log the line breaks become plain newlines, the two high bytes and the space before
    // them are gone, a header line ending in the program name and version comes first, and an
    // empty line closes the entry.
    EXPECT_NE(log.find(" Vaxito2021 1.0\nEerste regel\ntweede\nderde\n\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("alleen in het log\n\n"), std::string::npos);
}

TEST(ErrorLog, UnwritableFolderNeverBreaksTheProgram) {
    LogMap m;
    ZetInstellingenMap("/proc/1/vaxito"); // no one, not even root, creates files there
    MeldingOpname opname;
    // A log folder where nothing can be created still returns mrOk and still shows the text.
    EXPECT_EQ(ErrorMessage("kan niet gelogd worden", 0), mrOk);
    EXPECT_EQ(opname.teksten(), std::vector<std::string>{"kan niet gelogd worden"});
}

TEST(ErrorLog, TheLogIsOnlyForTheOwner) {
    LogMap m;
    MeldingOpname opname;
    ErrorMessage("BTW-nummer NL123456782B01", 1);
    struct stat st {};
    ASSERT_EQ(::stat(LogBestandsNaam().c_str(), &st), 0);
    // Only the permission bits are compared; a new log must be 0600.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A log that others could read becomes private at the next entry.
    ::chmod(LogBestandsNaam().c_str(), 0644);
    ErrorMessage("tweede", 1);
    ASSERT_EQ(::stat(LogBestandsNaam().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ErrorLog, BrokenLogSkipsLaterWrites) {
    TLogFile log("/dev/full", false); // every write fails: a full disk
    log.Entry("eerste");
    EXPECT_TRUE(log.Kapot());
    log.Entry("tweede"); // skipped without a message
    TLogFile geen("/bestaat/niet/x.log", false);
    // A log whose folder does not exist is broken from construction, before any entry is written.
    EXPECT_TRUE(geen.Kapot());
}

TEST(ErrorLog, TwoProcessesAppendingNeverMixTheirEntries) {
    LogMap m;
    const int n = 300;
    pid_t kinderen[2];
    for (int k = 0; k < 2; ++k) {
        kinderen[k] = ::fork();
        if (kinderen[k] == 0) {
            for (int i = 0; i < n; ++i)
                ErrorMessage("proces " + std::to_string(k) + " melding " + std::to_string(i) +
                                 std::string(200, 'x'),
                             1);
            // std::_Exit ends the child without running exit handlers or static destructors copied
            // from the parent.
            std::_Exit(0);
        }
    }
    for (pid_t p : kinderen) ::waitpid(p, nullptr, 0);
    std::ifstream in(LogBestandsNaam());
    std::string kop, tekst, leeg;
    int entries = 0;
    // Every entry is three lines, a header, the text and an empty line; any interleaving of the
    // two children breaks this pattern or the regex, and the count must reach 2 * 300 = 600.
    while (std::getline(in, kop)) {
        ASSERT_TRUE(std::getline(in, tekst));
        ASSERT_TRUE(std::getline(in, leeg));
        EXPECT_NE(kop.find("Vaxito2021"), std::string::npos) << kop;
        EXPECT_EQ(tekst.rfind("proces ", 0), 0u) << tekst;
        EXPECT_TRUE(std::regex_match(tekst, std::regex("proces [01] melding [0-9]+x{200}")))
            << tekst;
        EXPECT_EQ(leeg, "");
        ++entries;
    }
    EXPECT_EQ(entries, 2 * n);
}

TEST(Documenten, GetDocTypeRecognisesEveryKind) {
    struct {
        std::string tekst;
        int soort;
    } gevallen[] = {
        {"  <?xml version=\"1.0\"?><!-- x --><xbrli:xbrl>", 2},
        {"<?xml version=\"1.0\"?>\n<xbrl xmlns=\"x\">", 2},
        {"<?xml version=\"1.0\"?><root/>", 1},
        {"<?xml version=\"1.0\"?>", 1},
        {"{\\rtf1\\ansi", 6},
        {"%PDF-1.4", 7},
        {std::string("UNB") + char(29) + "UNOC", 3},
        {"Content-Type: APPLICATION/X-BAPI; x", 4},
        {"<!DOCTYPE html><html>", 8},
        {"<html><body>", 8},
        {std::string("\x50\x4B\x03\x04\x14\x00", 6), 10},
        {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00", 9), 9},
        {"gewone tekst\r\nmet regels", 5},
        {std::string("bin\x01\x02", 5), 11},
    };
    // Leading spaces and an XML comment before an xbrl root still give 2, while XML with any other
    // root gives 1; text with line breaks gives 5 and text with control bytes 11.
    for (const auto& g : gevallen) EXPECT_EQ(GetDocType(g.tekst), g.soort) << g.tekst;
    EXPECT_EQ(DocTypeExtensie(7), ".pdf");
    EXPECT_EQ(DocTypeExtensie(10), ".docx");
    EXPECT_EQ(DocTypeExtensie(11), "");
}

TEST(Documenten, SaveAddsTheExtensionOfTheContent) {
    LogMap m;
    MeldingOpname opname;
    // The folder uit does not exist yet and is created; the name without an extension gets .pdf
    // from the content.
    EXPECT_TRUE(SaveDocumentnaarBestand("%PDF-1.4 inhoud", m.map / "uit", "verslag"));
    EXPECT_TRUE(fs::exists(m.map / "uit" / "verslag.pdf"));
    // A name that already ends in .PDF is kept as it is.
    EXPECT_TRUE(SaveDocumentnaarBestand("%PDF-1.4 inhoud", m.map / "uit", "ander.PDF"));
    EXPECT_TRUE(fs::exists(m.map / "uit" / "ander.PDF"));
    EXPECT_FALSE(SaveDocumentnaarBestand("", m.map, "x"));
    EXPECT_FALSE(SaveDocumentnaarBestand("tekst", m.map, ""));
    EXPECT_TRUE(opname.teksten().empty()); // a missing name is only logged
    // A drive-letter path fails here, and this failure is shown, starting with the fixed heading.
    EXPECT_FALSE(SaveDocumentnaarBestand("tekst", "C:\\Verslagen", "x"));
    ASSERT_EQ(opname.teksten().size(), 1u);
    EXPECT_EQ(opname.teksten()[0].rfind("Fout bij opslaan document:\r\n", 0), 0u);
}

TEST(Systeem, VersionAndFolders) {
    EXPECT_EQ(WindowsVersie(), 0);
    EXPECT_FALSE(WindowsVersieTekst().empty());
    EXPECT_EQ(BestandsVersie(), "1.0");
    EXPECT_EQ(BestandsVersie("/proc/self/exe"), "1.0");
    // A file without version information yields a message naming it, not an empty string.
    EXPECT_EQ(BestandsVersie("/etc/hostname"), "Geen versie-informatie in /etc/hostname");
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    ::setenv("XDG_CONFIG_DIRS", "relatief:/etc/xdg-test:/etc/xdg", 1);
    EXPECT_EQ(ShellMap(kLokaalProfiel), "/tmp/xdg-data");
    // The relative first entry of XDG_CONFIG_DIRS is skipped and the first absolute one is used.
    EXPECT_EQ(AlleGebruikersMap(), "/etc/xdg-test");
    EXPECT_EQ(ShellMap(27), "");
    // The .. step and the trailing slash are resolved; a backslash network path passes unchanged.
    EXPECT_EQ(MaakUNCPad("/a/b/../c/"), "/a/c");
    EXPECT_EQ(MaakUNCPad("\\\\server\\share\\x"), "\\\\server\\share\\x");
    EXPECT_TRUE(IsWindowsPad("C:\\x"));
    EXPECT_FALSE(IsWindowsPad("/c/x"));
}

TEST(Documenten, KopieerIndienNieuwer) {
    LogMap m;
    const fs::path bron = m.map / "bron.txt";
    std::ofstream(bron) << "nieuw";
    fs::path doel;
    // The copy goes into the target folder under the source's file name, which is returned in
    // doel.
    ASSERT_TRUE(KopieerIndienNieuwer(bron, m.map / "kopie", doel));
    EXPECT_EQ(doel, m.map / "kopie" / "bron.txt");
    EXPECT_TRUE(fs::exists(doel));
    // A copy that is newer than the file stays as it is.
    std::ofstream(doel) << "eigen";
    fs::last_write_time(doel, fs::last_write_time(bron) + std::chrono::hours(1));
    // Returns true even when it leaves a newer copy alone; a missing source gives false.
    ASSERT_TRUE(KopieerIndienNieuwer(bron, m.map / "kopie", doel));
    std::ifstream in(doel);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "eigen");
    EXPECT_FALSE(KopieerIndienNieuwer(m.map / "bestaat-niet", m.map / "kopie", doel));
}
