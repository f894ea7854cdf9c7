#pragma once
// A fake VIES service for the tests: a small HTTP server on 127.0.0.1 on a free port that answers
// every POST through a handler, one connection at a time, and records what it was asked. Like the
// real service it is strict: a request that is not a well-formed SOAP 1.1 checkVat or
// checkVatApprox message never reaches the handler and is answered with a fault.

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vaxito::test {

struct NepVerzoek {
    std::string kop;                    // request line and header lines
    std::string inhoud;                 // the body
    std::string land, nummer, operatie; // read from the envelope
    std::string weigering;              // why the server refused it; empty when it was taken
};

// Why a strict SOAP 1.1 server refuses a request for checkVat or checkVatApprox; empty when it
// takes it. The body must be well-formed XML with namespaces (one XML declaration at most, at the
// very start; no DTD, no processing instruction, nothing but comments and white space around the
// one root), the root the SOAP envelope, an optional Header and then the Body, and in the Body
// one operation element of the service's types namespace whose fields are that namespace's, in
// the order of its schema. The header lines must announce text/xml (UTF-8) and a SOAPAction.
std::string WeigerReden(const std::string& kop, const std::string& inhoud);

struct NepAntwoord {
    NepAntwoord(int status = 200, std::string contentType = "text/xml;charset=UTF-8",
                std::string inhoud = {}, std::chrono::milliseconds vertraging = {},
                bool sluitZonderAntwoord = false, std::string extraKop = {})
        : status(status), contentType(std::move(contentType)), inhoud(std::move(inhoud)),
          vertraging(vertraging), sluitZonderAntwoord(sluitZonderAntwoord),
          extraKop(std::move(extraKop)) {}
    int status;
    std::string contentType;
    std::string inhoud;
    std::chrono::milliseconds vertraging; // before the first byte
    bool sluitZonderAntwoord;
    std::string extraKop; // further header lines, each ending in CR LF
};

// A sample envelope of tests/data/vies.
std::string ViesVoorbeeld(const std::string& naam);

class NepVies {
public:
    using Afhandeling = std::function<NepAntwoord(const NepVerzoek&)>;
    explicit NepVies(Afhandeling afhandeling);
    ~NepVies();
    NepVies(const NepVies&) = delete;
    NepVies& operator=(const NepVies&) = delete;

    std::string Url() const;
    int Poort() const { return poort_; }
    std::vector<NepVerzoek> Verzoeken() const;

private:
    void Draai();
    void Behandel(int verbinding);

    Afhandeling afhandeling_;
    int luister_ = -1;
    int poort_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex slot_;
    std::vector<NepVerzoek> verzoeken_;
    std::thread draad_;
};

} // namespace vaxito::test
