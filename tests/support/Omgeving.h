#pragma once
// Every folder the settings use, redirected into a fresh temporary folder named after the test:
// no test touches the real home folder or /etc. One such folder per test, removed afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace vaxito::test {

struct TijdelijkeOmgeving {
    std::filesystem::path root;
    // metWindowsMap: whether layer C (the Windows folder of older programs) exists.
    explicit TijdelijkeOmgeving(const std::string& naam, bool metWindowsMap = true) {
        root = std::filesystem::temp_directory_path() /
               ("vaxito-" + std::to_string(::getpid()) + "-" + naam);
        std::filesystem::remove_all(root);
        for (const char* d : {"data", "config", "etc", "prog", "windows", "netwerk"})
            std::filesystem::create_directories(root / d);
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (root / "etc").c_str(), 1);
        ::setenv("XDG_DOCUMENTS_DIR", (root / "docs").c_str(), 1);
        ::setenv("VAXITO_PROGRAMMA_INI", (root / "prog" / "vaxito.ini").c_str(), 1);
        if (metWindowsMap)
            ::setenv("VAXITO_WINDOWS_DIR", (root / "windows").c_str(), 1);
        else
            ::unsetenv("VAXITO_WINDOWS_DIR");
    }
    // The folder of the running test.
    static std::string TestNaam() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(info->test_suite_name()) + "-" + info->name();
    }
    ~TijdelijkeOmgeving() { std::filesystem::remove_all(root); }
    std::filesystem::path LaagA() const {
        return root / "data" / "Vynmoor" / "Instellingen" / "VynmoorLokaal.ini";
    }
    std::filesystem::path LaagB() const { return root / "etc" / "Vynmoor" / "Vynmoor.ini"; }
    std::filesystem::path LaagC() const { return root / "windows" / "Vynmoor.ini"; }
    std::filesystem::path Centraal() const { return root / "netwerk" / "VynmoorNetwerk.ini"; }
    static void Schrijf(const std::filesystem::path& p, const std::string& inhoud) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << inhoud;
    }
    static std::string Lees(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

} // namespace vaxito::test
