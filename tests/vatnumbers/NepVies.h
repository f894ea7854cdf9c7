#pragma once
// A fake VIES service for the tests: a small HTTP server on 127.0.0.1 on a free port that answers
// every POST through a handler, one connection at a time, and records what it was asked.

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
};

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
