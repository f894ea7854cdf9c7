/*
 * Checks the settings-file logic: which parts of the settings-file dialog are shown for a given
 * state, copying filled values between ini files, pointing program ini files at a central network
 * file, finding the ini files of a family of programs, and building and applying a central file.
 * Each test except the first works in a TijdelijkeOmgeving. It writes ini text with \r\n line ends
 * beneath env.root and supplies the paths of layers A, B and C and of the central file. Tests that
 * apply a choice call CreateIniBestanden on an Instellingen object first. They collect shown
 * messages through a MeldingOpname so that a failure prints them.
 */
#include "settings/IniInstellingen.h"

#include "foundation/Melding.h"
#include "settings/Instellingen.h"
#include "support/Omgeving.h"

#include <gtest/gtest.h>

using namespace vaxito;
using test::TijdelijkeOmgeving;

TEST(IniInstellingen, WeergaveVanHetInstellingenbestandenvenster) {
    // One table row: naam labels the case in SCOPED_TRACE, s is the dialog state given
    // positionally as eight flags, and the six bools are the expected fields of the returned
    // IniDialoogWeergave, in the order they are compared below.
    struct Geval {
        const char* naam;
        IniDialoogStand s;
        bool centraal, geenRechten, nieuwLabel, nieuwKnop, actief, programmaMap;
    } gevallen[] = {
        // Without any central file: D hidden, "nieuw..." shown.
        {"geen centraal",
         {false, false, false, false, true, true, false, false},
         false,
         false,
         false,
         true,
         true,
         false},
        {"centraal schrijfbaar",
         {true, true, true, false, true, true, false, true},
         true,
         false,
         false,
         false,
         true,
         true},
        {"centraal alleen lezen",
         {true, true, false, false, true, true, false, true},
         true,
         true,
         false,
         false,
         false,
         false},
        {"nieuw",
         {false, false, true, true, true, true, false, false},
         true,
         false,
         true,
         true,
         true,
         false},
        {"laag B niet schrijfbaar",
         {true, true, true, false, true, false, false, true},
         true,
         false,
         false,
         false,
         false,
         false},
        {"dbAuthentication 3",
         {true, true, true, false, true, true, true, true},
         true,
         false,
         false,
         false,
         false,
         false},
    };
    for (const Geval& g : gevallen) {
        // Adds the case name to every failure reported in this iteration, so a failing row can be
        // identified.
        SCOPED_TRACE(g.naam);
        const IniDialoogWeergave w = BepaalIniWeergave(g.s);
        EXPECT_EQ(w.toonCentraal, g.centraal);
        EXPECT_EQ(w.toonGeenSchrijfrechten, g.geenRechten);
        EXPECT_EQ(w.toonNieuwLabel, g.nieuwLabel);
        EXPECT_EQ(w.toonNieuwKnop, g.nieuwKnop);
        EXPECT_EQ(w.knoppenActief, g.actief);
        EXPECT_EQ(w.toonProgrammaMap, g.programmaMap);
    }
}

TEST(IniInstellingen, KopieerNeemtAlleenGevuldeWaardenOver) {
    TijdelijkeOmgeving env(TijdelijkeOmgeving::TestNaam());
    TijdelijkeOmgeving::Schrijf(env.root / "van.ini",
                                "[Algemeen]\r\nA=1\r\nLeeg=\r\n[Bapi]\r\nBapi_DIR=/zoz\r\n");
    TijdelijkeOmgeving::Schrijf(env.root / "naar.ini", "[Algemeen]\r\nA=oud\r\nB=blijft\r\n");
    TIniFile van(env.root / "van.ini"), naar(env.root / "naar.ini");
    EXPECT_EQ(KopieerInstellingen(van, naar), 2);
    EXPECT_EQ(naar.ReadString("Algemeen", "A", ""), "1");
    EXPECT_EQ(naar.ReadString("Algemeen", "B", ""), "blijft");
    // An empty source value is not written at all, not even as an empty key.
    EXPECT_FALSE(naar.ValueExists("Algemeen", "Leeg"));
    EXPECT_EQ(naar.ReadString("Bapi", "Bapi_DIR", ""), "/zoz");
    // The message names only the file name, not the full path, followed by the count.
    EXPECT_EQ(KopieerMelding(env.root / "naar.ini", 2),
              "Het instellingenbestand naar.ini is bijgewerkt. (2 instellingen)");
}

TEST(IniInstellingen, KoppelNetwerkIniBewaartDeVorigeWaarde) {
    TijdelijkeOmgeving env(TijdelijkeOmgeving::TestNaam());
    const auto prog = env.root / "prog" / "vaxito.ini";
    // The program ini already points at an older network file, which must end up under the key
    // prefixed with "Old.".
    TijdelijkeOmgeving::Schrijf(prog,
                                "[Algemeen]\r\nVynmoorNetwerk.ini=/oud/VynmoorNetwerk.ini\r\n");
    std::vector<std::string> res;
    EXPECT_TRUE(KoppelNetwerkIni(prog, "/netwerk/VynmoorNetwerk.ini", &res));
    EXPECT_EQ(res, std::vector<std::string>{"Bijgewerkt: " + prog.string()});
    TIniFile ini(prog);
    EXPECT_EQ(ini.ReadString("Algemeen", "VynmoorNetwerk.ini", ""), "/netwerk/VynmoorNetwerk.ini");
    EXPECT_EQ(ini.ReadString("Algemeen", "Old.VynmoorNetwerk.ini", ""), "/oud/VynmoorNetwerk.ini");
    // Already pointing there (in another case): nothing is written.
    res.clear();
    // The path differs from the stored one only in letter case and counts as the same, so the call
    // returns false and adds nothing to res.
    EXPECT_FALSE(KoppelNetwerkIni(prog, "/NETWERK/VynmoorNetwerk.ini", &res));
    EXPECT_TRUE(res.empty());
    // A file that cannot be written is reported in the list.
    const auto fout = env.root / "bestaat-niet" / "x.ini";
    std::filesystem::create_directories(fout); // a folder where the file should be
    // Writing fails because a folder stands at the file's path; the call returns false and adds
    // one entry ending with ": " and the path.
    EXPECT_FALSE(KoppelNetwerkIni(fout, "/netwerk/VynmoorNetwerk.ini", &res));
    ASSERT_EQ(res.size(), 1u);
    EXPECT_NE(res[0].find(": " + fout.string()), std::string::npos) << res[0];
}

TEST(IniInstellingen, TeKoppelenBestandenVanDeProgrammaFamilie) {
    namespace fs = std::filesystem;
    TijdelijkeOmgeving env(TijdelijkeOmgeving::TestNaam());
    const fs::path map = env.root / "programmas";
    // Creates an empty file that is either executable by its owner (owner_all) or only readable
    // and writable.
    const auto programma = [](const fs::path& p, bool uitvoerbaar) {
        TijdelijkeOmgeving::Schrijf(p, "");
        fs::permissions(p, uitvoerbaar ? fs::perms::owner_all
                                       : fs::perms::owner_read | fs::perms::owner_write);
    };
    programma(map / "a" / "VAXITO", true);
    programma(map / "a" / "vaxito-cli", true);
    programma(map / "b" / "Vaxito2019.EXE", false); // a Windows program: by its extension
    programma(map / "b" / "vaxito.txt", false);     // neither executable nor ".exe"
    programma(map / "b" / "ander", true);           // not of the family
    programma(map / "b" / "vax", true);             // name too short
    // A link back up is not followed (it would loop).
    fs::create_directory_symlink(map, map / "b" / "lus");
    TIniFile gebruiker(env.root / "gebruiker.ini");
    gebruiker.WriteString("Oud", "Programma_naam", (map / "a" / "VAXITO").string());
    gebruiker.WriteString("Weg", "Programma_naam", (env.root / "weg" / "vaxito").string());
    const fs::path eigen = env.root / "eigen" / "vaxito.ini";
    // The own file is passed twice and with an empty path, yet appears once and first, with no
    // empty entry. Each accepted program yields the ini beside it: VAXITO gets ".ini" appended and
    // Vaxito2019.EXE has its extension replaced. The user entry pointing at an already found
    // program adds no duplicate, and the one pointing at a missing file adds nothing.
    const auto lijst = TeKoppelenInibestanden(map, {eigen, eigen, {}}, gebruiker);
    ASSERT_TRUE(lijst.has_value());
    EXPECT_EQ(*lijst,
              (std::vector<fs::path>{eigen, map / "a" / "VAXITO.ini", map / "a" / "vaxito-cli.ini",
                                     map / "b" / "Vaxito2019.ini"}));

    // Stopped while searching: nothing is answered and nothing written.
    int vragen = 0;
    // The callback returns true on its first call and false on its second, so the search stops and
    // the optional is empty.
    EXPECT_FALSE(TeKoppelenInibestanden(map, {eigen}, gebruiker, [&] { return ++vragen < 2; }));
    // A callback that refuses at once gives no result, and the existence check below shows the own
    // file was not created.
    EXPECT_FALSE(KoppelAlleProgrammas("/n/VynmoorNetwerk.ini", map, {eigen}, gebruiker,
                                      [] { return false; }));
    EXPECT_FALSE(fs::exists(eigen));

    // Every file points at the central file; a second run finds nothing to do.
    fs::create_directories(eigen.parent_path());
    const auto r = KoppelAlleProgrammas("/n/VynmoorNetwerk.ini", map, {eigen}, gebruiker);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->bijgewerkt, 4);
    EXPECT_EQ(r->regels.size(), 4u);
    EXPECT_TRUE(r->fout.empty());
    EXPECT_EQ(
        TIniFile(map / "b" / "Vaxito2019.ini").ReadString("Algemeen", "VynmoorNetwerk.ini", ""),
        "/n/VynmoorNetwerk.ini");
    // Each file already points at the central file, so nothing is updated.
    EXPECT_EQ(KoppelAlleProgrammas("/n/VynmoorNetwerk.ini", map, {eigen}, gebruiker)->bijgewerkt,
              0);
}

TEST(IniInstellingen, NieuwCentraalBestandMetDeGelaagdeWaarden) {
    TijdelijkeOmgeving env(TijdelijkeOmgeving::TestNaam());
    // Layer A holds the network key, Taal, a Bapi section and a Proxy section; layer B adds
    // Kantoor and an empty Leeg.
    TijdelijkeOmgeving::Schrijf(env.LaagA(),
                                "[Algemeen]\r\nVynmoorNetwerk.ini=/x/VynmoorNetwerk.ini"
                                "\r\nTaal=1\r\n[Bapi]\r\nBapi_DIR=/zoz\r\n"
                                "[Proxy]\r\nProxyNaam=p\r\n");
    TijdelijkeOmgeving::Schrijf(env.LaagB(), "[Algemeen]\r\nKantoor=/kantoor\r\nLeeg=\r\n");
    TVynmoorINI gebruiker(env.LaagA(), env.LaagB(), env.LaagC());
    const auto centraal = env.Centraal();
    std::string fout;
    // The central file takes Taal from layer A and Kantoor from layer B and gains UNCpaden=1,
    // which neither layer holds. It leaves out the network key, the empty value and the Proxy
    // section.
    ASSERT_TRUE(MaakCentraalIni(gebruiker, centraal, fout)) << fout;
    TIniFile c(centraal);
    EXPECT_EQ(c.ReadString("Algemeen", "Taal", ""), "1");
    EXPECT_EQ(c.ReadString("Algemeen", "Kantoor", ""), "/kantoor");
    EXPECT_EQ(c.ReadString("Algemeen", "UNCpaden", ""), "1");
    EXPECT_EQ(c.ReadString("Bapi", "Bapi_DIR", ""), "/zoz");
    EXPECT_FALSE(c.ValueExists("Algemeen", "VynmoorNetwerk.ini"));
    EXPECT_FALSE(c.ValueExists("Algemeen", "Leeg"));
    EXPECT_FALSE(c.ValueExists("Proxy", "ProxyNaam"));

    std::filesystem::create_directories(env.root / "map.ini");
    // A folder at the target path makes creation fail; fout must begin with "Fout bij aanmaken",
    // the path and \r\n.
    EXPECT_FALSE(MaakCentraalIni(gebruiker, env.root / "map.ini", fout));
    EXPECT_EQ(fout.rfind("Fout bij aanmaken " + (env.root / "map.ini").string() + "\r\n", 0), 0u)
        << fout;
}

TEST(IniInstellingen, ToepassenMaaktEenNieuwCentraalBestandEnWijstErNaar) {
    TijdelijkeOmgeving env(TijdelijkeOmgeving::TestNaam());
    TijdelijkeOmgeving::Schrijf(env.LaagA(), "[Bapi]\r\nBapi_DIR=/zoz\r\n");
    MeldingOpname opname;
    Instellingen inst;
    inst.CreateIniBestanden();
    IniKeuze k;
    k.gekozen = env.Centraal().string();
    k.nieuw = true;
    // Starts as true to prove the call sets it to false.
    bool veranderd = true;
    ASSERT_TRUE(PasInstellingenbestandenToe(inst, k, veranderd))
        << ::testing::PrintToString(opname.teksten());
    // No central file at opening and the same folder kind: nothing that ends the program.
    EXPECT_FALSE(veranderd);
    // The new central file holds layer A's value, the program ini points at it and the settings
    // object reports its path.
    EXPECT_EQ(TIniFile(env.Centraal()).ReadString("Bapi", "Bapi_DIR", ""), "/zoz");
    EXPECT_EQ(
        TIniFile(env.root / "prog" / "vaxito.ini").ReadString("Algemeen", "VynmoorNetwerk.ini", ""),
        env.Centraal().string());
    EXPECT_EQ(inst.GeefNetwerkIniNaam(), env.Centraal().string());
    EXPECT_TRUE(opname.teksten().empty());
}

TEST(IniInstellingen, EenAndereMapsoortVerhuistLaagA) {
    TijdelijkeOmgeving env(TijdelijkeOmgeving::TestNaam());
    TijdelijkeOmgeving::Schrijf(env.Centraal(), "[Algemeen]\r\nUNCpaden=1\r\n");
    TijdelijkeOmgeving::Schrijf(env.root / "prog" / "vaxito.ini",
                                "[Algemeen]\r\nVynmoorNetwerk.ini=" + env.Centraal().string() +
                                    "\r\n");
    TijdelijkeOmgeving::Schrijf(env.LaagA(), "[Algemeen]\r\nTaal=1\r\n[Proxy]\r\nProxyNaam=p\r\n");
    MeldingOpname opname;
    Instellingen inst;
    inst.CreateIniBestanden();
    IniKeuze k;
    k.bijOpenen = k.gekozen = env.Centraal().string();
    k.aanwezig = k.schrijfbaar = true;
    // The two kinds differ; the outcome below shows 26 written to the central file under CSIDL and
    // used for the new local path.
    k.huidigeSoort = 28;
    k.mapSoort = 26;
    bool veranderd = false;
    ASSERT_TRUE(PasInstellingenbestandenToe(inst, k, veranderd))
        << ::testing::PrintToString(opname.teksten());
    EXPECT_TRUE(veranderd);
    EXPECT_EQ(TIniFile(env.Centraal()).ReadInteger("Algemeen", "CSIDL", 0), 26);
    // Layer A is moved, not copied: its file is gone and its Proxy and Algemeen values are found
    // at the path LokaleIniNaam gives for 26.
    EXPECT_FALSE(std::filesystem::exists(env.LaagA()));
    const auto nieuw = LokaleIniNaam(26);
    EXPECT_EQ(nieuw, env.root / "config" / "Vynmoor" / "Instellingen" / "VynmoorLokaal.ini");
    EXPECT_EQ(TIniFile(nieuw).ReadString("Proxy", "ProxyNaam", ""), "p");
    EXPECT_EQ(TIniFile(nieuw).ReadString("Algemeen", "Taal", ""), "1");
}

TEST(IniInstellingen, ToepassenWeigertZonderBruikbaarCentraalBestand) {
    TijdelijkeOmgeving env(TijdelijkeOmgeving::TestNaam());
    MeldingOpname opname;
    Instellingen inst;
    inst.CreateIniBestanden();
    IniKeuze k;
    bool veranderd = false;
    // An empty choice is refused with the first message; a chosen path that does not exist is
    // refused with the second, which ends with the path after \r\n. Neither attempt creates the
    // file.
    EXPECT_FALSE(PasInstellingenbestandenToe(inst, k, veranderd));
    k.gekozen = (env.root / "netwerk" / "Weg.ini").string();
    EXPECT_FALSE(PasInstellingenbestandenToe(inst, k, veranderd));
    EXPECT_EQ(opname.teksten(),
              (std::vector<std::string>{"U heeft nog geen centraal inibestand gekozen",
                                        "Het opgegeven centrale instellingenbestand is niet "
                                        "gevonden: \r\n" +
                                            k.gekozen}));
    EXPECT_FALSE(std::filesystem::exists(k.gekozen));
}
