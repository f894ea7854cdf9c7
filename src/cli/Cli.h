#pragma once
// vaxito-cli as a library: the commands run against swappable streams, so tests run them
// in-process.

#include <iosfwd>
#include <string>
#include <vector>

namespace vaxito {
class Aangifte;
}

namespace vaxito::cli {

struct Omgeving {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Exit statuses.
constexpr int kGelukt = 0;
constexpr int kMislukt = 1;
constexpr int kGebruik = 2;

// Runs one command line (without the program name).
int Voer(const std::vector<std::string>& args, Omgeving& env);

// Raised for wrong usage; the message goes to standard error with exit status 2.
struct GebruikFout {
    std::string tekst;
};

struct Commando {
    const char* naam;
    const char* samenvatting;
    const char* hulp;
    int (*voer)(const std::vector<std::string>& args, Omgeving& env);
};

const std::vector<Commando>& Commandos();

int CmdNew(const std::vector<std::string>& args, Omgeving& env);
int CmdImport(const std::vector<std::string>& args, Omgeving& env);
int CmdExport(const std::vector<std::string>& args, Omgeving& env);
int CmdSet(const std::vector<std::string>& args, Omgeving& env);
// One assignment of `set` ("#6049@15=5000", "F22=j", "btwperiode=41") applied through the
// declaration's setters; raises JsonFout or GebruikFout for a wrong one.
void Toewijzing(Aangifte& a, const std::string& toewijzing);
int CmdShow(const std::vector<std::string>& args, Omgeving& env);
int CmdWarnings(const std::vector<std::string>& args, Omgeving& env);
int CmdXbrl(const std::vector<std::string>& args, Omgeving& env);
int CmdVies(const std::vector<std::string>& args, Omgeving& env);
// The VIES address of --vies-url for one command line; empty for the configured one.
void ZetViesUrl(const std::string& url);
int CmdList(const std::vector<std::string>& args, Omgeving& env);
int CmdConvert(const std::vector<std::string>& args, Omgeving& env);
int CmdIcpImport(const std::vector<std::string>& args, Omgeving& env);
int CmdPrint(const std::vector<std::string>& args, Omgeving& env);
int CmdSubmit(const std::vector<std::string>& args, Omgeving& env);
int CmdModule(const std::vector<std::string>& args, Omgeving& env);
// The module's options of one command line (--digipoort-url, --certificaat, --server-ca); empty
// for the configured ones.
struct ModuleOpties {
    std::string url, certificaat, serverCa;
};
void ZetModuleOpties(const ModuleOpties& opties);
int CmdStatus(const std::vector<std::string>& args, Omgeving& env);

} // namespace vaxito::cli
