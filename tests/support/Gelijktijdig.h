#pragma once
// Claims (a lock, a list) tested under processes that run at once. Each round takes the claim,
// adds one to a counter file without any other protection while it holds it, and gives the claim
// back. The count comes out right only when no two processes ever held the claim together.

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vaxito::test {

// ronde runs in a child process: it takes the claim, calls tel while it holds it, gives the claim
// back and answers whether all went well. werkers processes run rondes rounds each; with
// procesPerRonde every round is a process of its own that ends after it, so that holders come and
// go all the time. Answers the count, or -1 when a process failed.
inline long TelOnderClaim(const std::filesystem::path& teller, int werkers, int rondes,
                          bool procesPerRonde,
                          const std::function<bool(const std::function<void()>& tel)>& ronde) {
    std::ofstream(teller, std::ios::trunc) << 0;
    const std::function<void()> tel = [&teller] {
        long n = 0;
        std::ifstream(teller) >> n;
        std::ofstream(teller, std::ios::trunc) << n + 1;
    };
    auto gelukt = [](pid_t p) {
        int status = 0;
        return p > 0 && ::waitpid(p, &status, 0) == p && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    };
    std::vector<pid_t> processen;
    for (int w = 0; w < werkers; ++w) {
        const pid_t k = ::fork();
        if (k != 0) {
            processen.push_back(k);
            continue;
        }
        for (int r = 0; r < rondes; ++r) {
            if (!procesPerRonde) {
                if (!ronde(tel)) ::_exit(1);
                continue;
            }
            const pid_t p = ::fork();
            if (p == 0) ::_exit(ronde(tel) ? 0 : 1);
            if (!gelukt(p)) ::_exit(1);
        }
        ::_exit(0);
    }
    bool allemaal = true;
    for (pid_t k : processen) allemaal = gelukt(k) && allemaal;
    long n = 0;
    std::ifstream(teller) >> n;
    return allemaal ? n : -1;
}

} // namespace vaxito::test
