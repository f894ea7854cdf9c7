/*
 * A fake HTTP server standing in for the VIES check service, listening on a loopback port chosen
 * by the kernel. The constructor binds and starts a thread in Draai, which accepts and handles one
 * connection at a time. Behandel reads a full request and records it under the mutex. It then asks
 * the Afhandeling callback for an answer, waits out any delay and writes the reply. Every wait
 * polls in 20 ms steps and checks stop_, so the destructor's join returns soon after it is called.
 */
#include "vatnumbers/NepVies.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace vaxito::test {
namespace {

// Returns the text of the first element with this local name under any namespace prefix, or an
// empty string when it is absent. For example, "<urn:countryCode>DE<" gives "DE".
std::string Veld(const std::string& xml, const std::string& naam) {
    const std::regex r("<(?:[A-Za-z0-9]+:)?" + naam + ">([^<]*)<");
    std::smatch m;
    return std::regex_search(xml, m, r) ? m[1].str() : std::string();
}

// True only when poll reports data within ms milliseconds; a timeout or an error gives false.
bool Leesbaar(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

} // namespace

// Reads the whole file as bytes and throws when it is missing.
std::string ViesVoorbeeld(const std::string& naam) {
    std::ifstream in(std::string(VAXITO_TESTDATA) + "/vies/" + naam, std::ios::binary);
    if (!in) throw std::runtime_error("missing test file " + naam);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Port 0 lets the kernel choose; getsockname reads the chosen port back. A failure throws before
// the thread exists, so no thread is left to join.
NepVies::NepVies(Afhandeling afhandeling) : afhandeling_(std::move(afhandeling)) {
    luister_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    adres.sin_port = 0;
    if (luister_ < 0 || ::bind(luister_, reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0 ||
        ::listen(luister_, 8) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t lengte = sizeof adres;
    ::getsockname(luister_, reinterpret_cast<sockaddr*>(&adres), &lengte);
    poort_ = ntohs(adres.sin_port);
    draad_ = std::thread([this] { Draai(); });
}

// Sets the stop flag and waits for the thread. The listening socket is closed only afterwards, so
// the thread never uses a closed descriptor.
NepVies::~NepVies() {
    stop_.store(true);
    if (draad_.joinable()) draad_.join();
    ::close(luister_);
}

std::string NepVies::Url() const {
    return "http://127.0.0.1:" + std::to_string(poort_) +
           "/taxation_customs/vies/services/checkVatService";
}

// Returns a copy made under the lock, because the server thread appends requests concurrently.
std::vector<NepVerzoek> NepVies::Verzoeken() const {
    std::lock_guard<std::mutex> slot(slot_);
    return verzoeken_;
}

// Connections are served one after another; a failed accept is simply retried.
void NepVies::Draai() {
    while (!stop_.load()) {
        if (!Leesbaar(luister_, 20)) continue;
        const int verbinding = ::accept(luister_, nullptr, nullptr);
        if (verbinding < 0) continue;
        Behandel(verbinding);
        ::close(verbinding);
    }
}

// Reads until the header end is found and the Content-Length body has arrived; lengte stays 0
// without that header. If the peer closes first, nothing is recorded.
void NepVies::Behandel(int verbinding) {
    std::string data;
    char buf[4096];
    std::size_t kopEinde = std::string::npos, lengte = 0;
    while (!stop_.load()) {
        if (!Leesbaar(verbinding, 20)) continue;
        const ssize_t n = ::recv(verbinding, buf, sizeof buf, 0);
        if (n <= 0) return;
        data.append(buf, static_cast<std::size_t>(n));
        if (kopEinde == std::string::npos &&
            (kopEinde = data.find("\r\n\r\n")) != std::string::npos) {
            std::smatch m;
            const std::string kop = data.substr(0, kopEinde);
            if (std::regex_search(kop, m,
                                  std::regex("Content-Length: *([0-9]+)", std::regex::icase)))
                lengte = std::stoul(m[1].str());
        }
        if (kopEinde == std::string::npos) continue;
        // For example, with the header ending at 100 and a Content-Length of 50, the request is
        // complete at 154 bytes.
        if (data.size() < kopEinde + 4 + lengte) continue;
        // A connection test sends nothing; an HTTP request is complete here.
        break;
    }
    // A connection that sent no complete header is dropped without being recorded or answered.
    if (kopEinde == std::string::npos) return;
    NepVerzoek v;
    v.kop = data.substr(0, kopEinde);
    v.inhoud = data.substr(kopEinde + 4, lengte);
    v.land = Veld(v.inhoud, "countryCode");
    v.nummer = Veld(v.inhoud, "vatNumber");
    // The operation is checkVatApprox when that element appears in the body, otherwise checkVat.
    v.operatie =
        v.inhoud.find("checkVatApprox>") != std::string::npos ? "checkVatApprox" : "checkVat";
    {
        std::lock_guard<std::mutex> slot(slot_);
        verzoeken_.push_back(v);
    }
    // The callback runs on the server thread, outside the lock.
    const NepAntwoord a = afhandeling_(v);
    // A slow answer; a client that gives up meanwhile frees the server for the next one.
    const auto einde = std::chrono::steady_clock::now() + a.vertraging;
    while (std::chrono::steady_clock::now() < einde && !stop_.load()) {
        // Peeking one byte shows whether the client closed its side; if so the answer is
        // abandoned.
        if (Leesbaar(verbinding, 20) && ::recv(verbinding, buf, 1, MSG_PEEK) <= 0) return;
    }
    if (a.sluitZonderAntwoord || stop_.load()) return;
    std::ostringstream uit;
    // Status 200 gets "OK" and any other status "Error". extraKop is inserted as is before the
    // Connection line, so it must end with its own CRLF.
    uit << "HTTP/1.1 " << a.status << (a.status == 200 ? " OK" : " Error") << "\r\n"
        << "Content-Type: " << a.contentType << "\r\n"
        << "Content-Length: " << a.inhoud.size() << "\r\n"
        << a.extraKop << "Connection: close\r\n\r\n"
        << a.inhoud;
    const std::string s = uit.str();
    std::size_t verstuurd = 0;
    // Loops until the whole reply is sent, since send may accept only part of it. MSG_NOSIGNAL
    // keeps a closed client from raising SIGPIPE.
    while (verstuurd < s.size()) {
        const ssize_t n =
            ::send(verbinding, s.data() + verstuurd, s.size() - verstuurd, MSG_NOSIGNAL);
        if (n <= 0) return;
        verstuurd += static_cast<std::size_t>(n);
    }
}

} // namespace vaxito::test
