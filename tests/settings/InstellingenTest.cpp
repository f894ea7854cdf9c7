/*
 * Tests TIniFile, the single INI file reader and writer, and Instellingen, the settings facade
 * that reads layers A, B and C and a central file. Every test writes its files into a fresh
 * TijdelijkeOmgeving before it creates the object under test and calls CreateIniBestanden. The
 * TIniFile tests cover Windows layout, encodings and line ends, rewrites that change only the
 * edited lines, refusal to overwrite a file it cannot read, and processes that write at the same
 * time. The Instellingen tests cover read order, where a write lands, the central file's pointer
 * and mode, folder values and the proxy password.
 */
#include "support/Omgeving.h"

#include "foundation/Melding.h"
#include "settings/Instellingen.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace vaxito;
using test::TijdelijkeOmgeving;

// Lookups here match section and key without regard to case, and the first match wins. The file
// mixes CRLF ends, a comment, padding around name and value, a repeated key in other letters, a
// line with no equals sign, a quoted value and a second section that differs from the first only
// in case.
TEST(TIniFile, WindowsFileIsReadAndSurvivesARewrite) {
    TijdelijkeOmgeving env("ini");
    const auto pad = env.root / "win.ini";
    const std::string origineel = "; gemaakt op Windows\r\n"
                                  "[Algemeen]\r\n"
                                  "  Naam  =   Caf\xE9 \x80 \r\n"
                                  "NAAM=tweede wint niet\r\n"
                                  "vreemde regel zonder is-teken\r\n"
                                  "Pad=\"C:\\Program Files\\x\"\r\n"
                                  "\r\n"
                                  "[algemeen]\r\n"
                                  "Extra=uit de tweede sectie\r\n"
                                  "[Andere]\r\n"
                                  "a=1\r\n";
    TijdelijkeOmgeving::Schrijf(pad, origineel);
    TIniFile ini(pad);
    // The padding around name and value is trimmed, so the value loses its trailing blank. The
    // later NAAM line is never reached because the first Naam already matched.
    EXPECT_EQ(ini.ReadString("ALGEMEEN", "naam", ""), "Caf\xE9 \x80");
    // The surrounding double quotes are stripped, and the backslashes come back as stored.
    EXPECT_EQ(ini.ReadString("Algemeen", "Pad", ""), "C:\\Program Files\\x");
    // Extra exists only in the second [algemeen], which [Algemeen] shadows, so the default is
    // returned.
    EXPECT_EQ(ini.ReadString("Algemeen", "Extra", "standaard"),
              "standaard"); // the first section wins
    // A new key goes at the end of the first matching section, before its blank line, with the
    // file's own CRLF end. An existing key keeps its stored spelling ("a", not "A") and only its
    // value changes. An unknown section is appended after a blank line.
    ini.WriteString("algemeen", "nieuw", "waarde");
    ini.WriteString("Andere", "A", "2");
    ini.WriteString("Derde", "x", "y");
    // Every line that was not written comes back byte for byte: the comment, the padding, the line
    // without an equals sign and the duplicate section.
    EXPECT_EQ(TijdelijkeOmgeving::Lees(pad), "; gemaakt op Windows\r\n"
                                             "[Algemeen]\r\n"
                                             "  Naam  =   Caf\xE9 \x80 \r\n"
                                             "NAAM=tweede wint niet\r\n"
                                             "vreemde regel zonder is-teken\r\n"
                                             "Pad=\"C:\\Program Files\\x\"\r\n"
                                             "nieuw=waarde\r\n"
                                             "\r\n"
                                             "[algemeen]\r\n"
                                             "Extra=uit de tweede sectie\r\n"
                                             "[Andere]\r\n"
                                             "a=2\r\n"
                                             "\r\n"
                                             "[Derde]\r\n"
                                             "x=y\r\n");
    std::vector<std::string> s;
    // Each section is listed once, in file order, under the spelling of its first occurrence, so
    // [algemeen] folds into "Algemeen".
    ini.ReadSections(s);
    EXPECT_EQ(s, (std::vector<std::string>{"Algemeen", "Andere", "Derde"}));
}

// With a byte order mark the file is taken as UTF-8. Reads return the single-byte form that the
// test spells with \xE9, and a single-byte value written is stored as UTF-8 with the mark kept.
TEST(TIniFile, Utf8WithByteOrderMarkStaysUtf8) {
    TijdelijkeOmgeving env("bom");
    const auto pad = env.root / "utf8.ini";
    TijdelijkeOmgeving::Schrijf(pad, "\xEF\xBB\xBF[A]\nnaam=Café\n");
    TIniFile ini(pad);
    EXPECT_EQ(ini.ReadString("A", "naam", ""), "Caf\xE9");
    ini.WriteString("A", "plaats", "Zw\xF6ll");
    EXPECT_EQ(TijdelijkeOmgeving::Lees(pad), "\xEF\xBB\xBF[A]\nnaam=Café\nplaats=Zwöll\n");
}

// What the program does not edit survives a rewrite byte for byte, or nothing is written.
TEST(TIniFile, LinesNotEditedSurviveByteForByte) {
    TijdelijkeOmgeving env("bytes");
    const auto pad = env.root / "utf8.ini";
    // UTF-8 with characters Windows-1252 cannot hold, a trailing blank and mixed line ends.
    const std::string begin = "\xEF\xBB\xBF[A]\nnaam=日本 €  \r\n; opmerking ✓\n";
    // The last line "y=2" has no line end. Appending z first gives it one, which is the "\n"
    // expected before "z=" below.
    TijdelijkeOmgeving::Schrijf(pad, begin + "x=1\n[B]\ny=2");
    TIniFile ini(pad);
    // Only x in [A] and z in [B] change. The CRLF after the trailing blanks and the plain "\n" on
    // the other lines must survive as they are.
    ini.WriteString("A", "x", "2");
    ini.WriteString("B", "z", "Caf\xE9");
    EXPECT_EQ(TijdelijkeOmgeving::Lees(pad), begin + "x=2\n[B]\ny=2\nz=Café\n");

    // A file too large to read is not replaced by a small one.
    const auto groot = env.root / "groot.ini";
    TijdelijkeOmgeving::Schrijf(groot, "[A]\nx=1\n");
    // 17 << 20 is 17,825,792 bytes, more than the writer reads. The write must throw rather than
    // replace the file with a rewrite of the little it could read.
    std::filesystem::resize_file(groot, 17u << 20); // sparse: no 17 MB of real bytes
    TIniFile g(groot);
    try {
        g.WriteString("A", "x", "2");
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Kan " + groot.string() + " niet lezen; het bestand wordt niet overschreven");
    }
    // The size and the first eight bytes are unchanged, so nothing was written to the file.
    EXPECT_EQ(std::filesystem::file_size(groot), 17u << 20);
    std::string begin8(8, '\0');
    std::ifstream(groot, std::ios::binary).read(begin8.data(), 8);
    EXPECT_EQ(begin8, "[A]\nx=1\n");
}

// A lone CR ends a line as well, and the rewrite keeps CR as the line end.
TEST(TIniFile, CrOnlyLineEndsAreLinesToo) {
    TijdelijkeOmgeving env("cr");
    const auto pad = env.root / "mac.ini";
    TijdelijkeOmgeving::Schrijf(pad, "[Algemeen]\rCSIDL=26\rTaal=EN\r");
    TIniFile ini(pad);
    // The stored 26 wins over the default 28.
    EXPECT_EQ(ini.ReadInteger("Algemeen", "CSIDL", 28), 26);
    EXPECT_EQ(ini.ReadString("Algemeen", "Taal", "NL"), "EN");
    ini.WriteString("Algemeen", "Taal", "NL");
    EXPECT_EQ(TijdelijkeOmgeving::Lees(pad), "[Algemeen]\rCSIDL=26\rTaal=NL\r");
}

// Processes that write the same settings file at once (the window and the command line) lose no
// key: each read, change and write is one step for them.
TEST(TIniFile, WritersAtOnceLoseNoKey) {
    // Four processes each write 40 keys into their own section of one file, and all 160 must
    // survive. Each write reads the whole file and rewrites it, so without one step per write a
    // process would drop keys that another wrote between its read and its write.
    TijdelijkeOmgeving env("gelijktijdig");
    const auto pad = env.root / "Vaxito2021.ini";
    constexpr int kProcessen = 4, kSleutels = 40;
    std::vector<pid_t> kinderen;
    for (int p = 0; p < kProcessen; ++p) {
        const pid_t k = ::fork();
        // The child leaves with _exit so it runs no destructors or test teardown inherited from
        // the parent.
        if (k == 0) {
            TIniFile ini(pad);
            for (int i = 0; i < kSleutels; ++i)
                ini.WriteInteger("Proces" + std::to_string(p), "S" + std::to_string(i), i);
            ::_exit(0);
        }
        kinderen.push_back(k);
    }
    for (pid_t k : kinderen) {
        int status = 0;
        ASSERT_EQ(::waitpid(k, &status, 0), k);
        // A child that crashed or reported failure makes the count below meaningless, so the test
        // stops here.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    TIniFile ini(pad);
    int ontbreekt = 0;
    for (int p = 0; p < kProcessen; ++p)
        for (int i = 0; i < kSleutels; ++i)
            if (ini.ReadInteger("Proces" + std::to_string(p), "S" + std::to_string(i), -1) != i)
                ++ontbreekt;
    EXPECT_EQ(ontbreekt, 0);
}

// Reads go A, then B, then C, then the default. Writes touch only A. A value equal to the one B
// shows through (compared without case here) removes A's key instead of storing a copy.
TEST(Instellingen, LayersAreReadInOrderAndWritesLandInAOrD) {
    TijdelijkeOmgeving env("lagen");
    TijdelijkeOmgeving::Schrijf(env.LaagB(), "[S]\nb=van B\nab=van B\nabc=van B\n");
    TijdelijkeOmgeving::Schrijf(env.LaagC(), "[S]\nc=van C\nabc=van C\n");
    TijdelijkeOmgeving::Schrijf(env.LaagA(), "[S]\nab=van A\nabc=van A\n");
    Instellingen inst;
    inst.CreateIniBestanden();
    EXPECT_EQ(inst.LeesInstelling("S", "abc", "x"), "van A");
    EXPECT_EQ(inst.LeesInstelling("S", "b", "x"), "van B");
    EXPECT_EQ(inst.LeesInstelling("S", "c", "x"), "van C");
    EXPECT_EQ(inst.LeesInstelling("S", "geen", "standaard"), "standaard");
    EXPECT_TRUE(inst.InstellingBestaat("S", "c"));
    // B and C are kept as they were so the test can check that no write touches them.
    const std::string b = TijdelijkeOmgeving::Lees(env.LaagB()),
                      c = TijdelijkeOmgeving::Lees(env.LaagC());
    inst.SchrijfInstelling("S", "nieuw", "1");
    inst.SchrijfInstelling("S", "ab", "VAN b"); // equal to B's value: A's key goes, B shows through
    EXPECT_EQ(TijdelijkeOmgeving::Lees(env.LaagA()), "[S]\nabc=van A\nnieuw=1\n");
    EXPECT_EQ(inst.LeesInstelling("S", "ab", ""), "van B");
    EXPECT_EQ(TijdelijkeOmgeving::Lees(env.LaagB()), b);
    EXPECT_EQ(TijdelijkeOmgeving::Lees(env.LaagC()), c);
    std::vector<std::string> sleutels;
    // The user settings object merges the keys of all layers in sorted order, each once. "ab" is
    // still listed through B after its removal from A.
    inst.GeefGebruikersInstellingen().ReadSection("S", sleutels);
    EXPECT_EQ(sleutels, (std::vector<std::string>{"ab", "abc", "b", "c", "nieuw"}));
}

TEST(Instellingen, CentralFileIsFoundRememberedAndWins) {
    TijdelijkeOmgeving env("centraal");
    TijdelijkeOmgeving::Schrijf(env.Centraal(), "[Algemeen]\nCSIDL=27\n[S]\nx=centraal\n");
    TijdelijkeOmgeving::Schrijf(env.LaagB(),
                                "[Algemeen]\nVynmoorNetwerk.ini=" + env.Centraal().string() + "\n");
    {
        Instellingen inst;
        inst.CreateIniBestanden();
        EXPECT_EQ(inst.GeefNetwerkIniNaam(), env.Centraal().string());
        // MapSoort falls back to 28 when the stored kind is not accepted.
        EXPECT_EQ(inst.MapSoort(), 28); // CSIDL 27 is no kind of folder
        EXPECT_EQ(inst.LeesInstelling("S", "x", ""), "centraal");
        ::chmod(env.Centraal().c_str(), 0664);
        // A shared key is written both to the central file and to this user's A.
        inst.SchrijfInstelling("S", "y", "beide");
        EXPECT_EQ(TIniFile(env.Centraal()).ReadString("S", "y", ""), "beide");
        EXPECT_EQ(TIniFile(env.LaagA()).ReadString("S", "y", ""), "beide");
        // The office shares the central file: it keeps its mode. This user's file is private.
        EXPECT_EQ(std::filesystem::status(env.Centraal()).permissions(),
                  static_cast<std::filesystem::perms>(0664));
        EXPECT_EQ(std::filesystem::status(env.LaagA()).permissions(),
                  static_cast<std::filesystem::perms>(0600));
    }
    // The pointer went into the program's own file, so it is found from there next time.
    EXPECT_EQ(
        TIniFile(env.root / "prog" / "vaxito.ini").ReadString("Algemeen", "VynmoorNetwerk.ini", ""),
        env.Centraal().string());
    // The pointer is in B, so removing B proves that a new Instellingen finds the central file
    // from the program's own file, even before CreateIniBestanden is called.
    std::filesystem::remove(env.LaagB());
    Instellingen later;
    EXPECT_EQ(later.GeefNetwerkIniNaam(), env.Centraal().string());
}

TEST(Instellingen, ReadOnlyCentralFile) {
    TijdelijkeOmgeving env("alleenlezen");
    TijdelijkeOmgeving::Schrijf(
        env.Centraal(), "[Algemeen]\nProviderType=SQL\ndbAuthentication=3\n[S]\nvast=centraal\n");
    Instellingen inst;
    // The central file is opened by name with no layer pointing to it. The file as written by the
    // environment is not writable here.
    inst.OpenNetwerkInstellingen(env.Centraal().string());
    EXPECT_FALSE(inst.CentraalSchrijfbaar());
    const std::string voor = TijdelijkeOmgeving::Lees(env.Centraal());
    // A key the central file holds cannot be changed: the central file is not writable, and a copy
    // in A would not show over it.
    inst.SchrijfInstelling("S", "vast", "anders"); // held by the central file: written nowhere
    inst.SchrijfInstelling("S", "los", "in A");    // not held: written to A
    EXPECT_EQ(TijdelijkeOmgeving::Lees(env.Centraal()), voor);
    EXPECT_EQ(inst.LeesInstelling("S", "vast", ""), "centraal");
    EXPECT_EQ(TIniFile(env.LaagA()).ReadString("S", "vast", "-"), "-");
    EXPECT_EQ(TIniFile(env.LaagA()).ReadString("S", "los", ""), "in A");
}

// Folder values are checked on read: a folder that exists comes back with a trailing separator,
// and a Windows path, which names no folder here, gives the default while its text stays stored.
TEST(Instellingen, FoldersAndWindowsPaths) {
    TijdelijkeOmgeving env("paden");
    MeldingOpname opname;
    std::filesystem::create_directories(env.root / "aangiften");
    TijdelijkeOmgeving::Schrijf(env.LaagB(),
                                "[P]\nDir_B=" + (env.root / "aangiften").string() + "\n");
    TijdelijkeOmgeving::Schrijf(env.LaagA(),
                                "[P]\nDir_Win=\\\\server\\share\\x\nDir_C=C:\\Vaxito\n");
    Instellingen inst;
    inst.CreateIniBestanden();
    EXPECT_EQ(inst.LeesPad("P", "Dir_B", ""), (env.root / "aangiften").string() + "/");
    EXPECT_EQ(inst.LeesPad("P", "Dir_Win", "geen"), "geen");
    EXPECT_EQ(inst.LeesPad("P", "Dir_C", "geen"), "geen");
    // The stored Windows paths are kept as text.
    EXPECT_EQ(TIniFile(env.LaagA()).ReadString("P", "Dir_Win", ""), "\\\\server\\share\\x");
    auto& a = inst.GeefGebruikersInstellingen();
    // The value equals B's folder plus separator, so it is not stored in A, and A's key is removed
    // (checked at the end of this test).
    a.WriteDirectory("P", "Dir_B",
                     (env.root / "aangiften").string() + "/"); // B's folder: A's key goes
    // The ".." is resolved before storing, and the result is kept without a trailing separator.
    a.WriteDirectory("P", "Dir_X", (env.root / "aangiften" / "..").string());
    // The qualified call reads the raw stored text through TIniFile rather than through the
    // folder-checking read.
    EXPECT_EQ(a.TIniFile::ReadString("P", "Dir_X", ""), env.root.string());
    // Writing an empty folder removes the key.
    a.WriteDirectory("P", "Dir_X", "");
    EXPECT_FALSE(TIniFile(env.LaagA()).ValueExists("P", "Dir_X"));
    // The second argument picks the form: with 1 the trailing "." is dropped, with 0 the path is
    // left as given, and with 2 the drive letter is shown in capitals.
    EXPECT_EQ(DisplayPath((env.root / "aangiften" / ".").string(), 1),
              (env.root / "aangiften").string());
    EXPECT_EQ(DisplayPath((env.root / "aangiften" / ".").string(), 0),
              (env.root / "aangiften" / ".").string());
    EXPECT_EQ(DisplayPath("c:\\x", 2), "C:\\x");
    EXPECT_FALSE(TIniFile(env.LaagA()).ValueExists("P", "Dir_B"));
}

// A password found in plain text in A is read, and the next write of any setting removes it from
// the file while it stays readable. A new password is never stored in the file either.
TEST(Instellingen, ProxyPasswordIsNeverKeptInTheClear) {
    TijdelijkeOmgeving env("wachtwoord");
    TijdelijkeOmgeving::Schrijf(env.LaagA(), "[Proxy]\nGebruikProxy=1\nGebruikerPass=geheim\n");
    Instellingen inst;
    inst.CreateIniBestanden();
    EXPECT_EQ(inst.LeesProxyWachtwoord(), "geheim");
    inst.SchrijfInstelling("Proxy", "ProxyNaam", "proxy.kantoor");
    EXPECT_EQ(TijdelijkeOmgeving::Lees(env.LaagA()).find("geheim"), std::string::npos);
    EXPECT_EQ(inst.LeesProxyWachtwoord(), "geheim");
    inst.SchrijfInstelling("Proxy", "GebruikerPass", "nieuw");
    EXPECT_EQ(inst.LeesProxyWachtwoord(), "nieuw");
    EXPECT_EQ(TijdelijkeOmgeving::Lees(env.LaagA()).find("nieuw"), std::string::npos);
    EXPECT_EQ(inst.Relatienummer(), "SWO12345");
}

// Files written on Windows can hold the key or the [Proxy] section twice: every copy goes.
TEST(Instellingen, EveryCopyOfTheProxyPasswordIsRemoved) {
    // Each case gives the password that must be read first: the first copy in the first [Proxy]
    // that holds one, with sections matched without regard to case.
    const struct {
        const char* inhoud;
        const char* wachtwoord;
    } gevallen[] = {
        {"[Proxy]\r\nGebruikerPass=een\r\nGebruikerPass=twee\r\n", "een"},
        {"[Proxy]\r\nGebruikerPass=een\r\n[Ander]\r\na=1\r\n[proxy]\r\nGEBRUIKERPASS=twee\r\n",
         "een"},
        {"[Proxy]\r\nGebruikProxy=1\r\n[Proxy]\r\nGebruikerPass=twee\r\n", "twee"},
    };
    for (const auto& g : gevallen) {
        // Each case gets a fresh environment, so no password is left over from an earlier one.
        TijdelijkeOmgeving env("dubbel");
        TijdelijkeOmgeving::Schrijf(env.LaagA(), g.inhoud);
        {
            Instellingen inst;
            inst.CreateIniBestanden();
            EXPECT_EQ(inst.LeesProxyWachtwoord(), g.wachtwoord) << g.inhoud;
            inst.SchrijfInstelling("Proxy", "ProxyNaam", "proxy.kantoor");
        }
        const std::string na = TijdelijkeOmgeving::Lees(env.LaagA());
        EXPECT_EQ(na.find("een"), std::string::npos) << na;
        EXPECT_EQ(na.find("twee"), std::string::npos) << na;
        // The next session finds no password in the file.
        Instellingen later;
        later.CreateIniBestanden();
        EXPECT_EQ(later.LeesProxyWachtwoord(), "") << g.inhoud;
    }
}

// A settings file is replaced whole: a write killed at any moment leaves the old or the new file.
TEST(Instellingen, KilledWriteNeverTruncates) {
    // 20,000 keys make the file big enough that a rewrite takes long enough to be killed partway
    // through.
    TijdelijkeOmgeving env("kill");
    const auto pad = env.root / "groot.ini";
    std::string inhoud = "[S]\n";
    for (int i = 0; i < 20000; ++i)
        inhoud += "sleutel" + std::to_string(i) + "=waarde" + std::to_string(i) + "\n";
    TijdelijkeOmgeving::Schrijf(pad, inhoud);
    // Six kills at 30, 47, 64, 81, 98 and 115 ms after the fork hit the child's endless rewrite
    // loop at different points.
    for (int poging = 0; poging < 6; ++poging) {
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            TIniFile ini(pad);
            for (int i = 0;; ++i) ini.WriteString("S", "teller", std::to_string(i));
        }
        ::usleep(static_cast<useconds_t>(30000 + poging * 17000));
        ::kill(kind, SIGKILL);
        ::waitpid(kind, nullptr, 0);
        TIniFile ini(pad);
        // The last key still reads back, so the file was never left cut short.
        EXPECT_EQ(ini.ReadString("S", "sleutel19999", ""), "waarde19999") << poging;
    }
}
