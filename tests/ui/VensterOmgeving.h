#pragma once
// What a window test sets up around the main window: messages answered automatically (and kept
// for the test to read), the clock at 15 October 2021, and a temporary folder of its own with the
// settings folders in it, so that no test sees another's settings or recent files.

#include "document/AangifteDocument.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"

#include <QtGlobal>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace vaxito::test {

struct VensterOmgeving {
    std::shared_ptr<DialoogMeldingSink> sink;
    std::unique_ptr<KlokVervanger> klok;
    std::filesystem::path map;

    // naam: a part of the folder's name, unique for the test program.
    void Begin(const std::string& naam) {
        sink = std::make_shared<DialoogMeldingSink>();
        sink->automatischBeantwoorden = true;
        ZetMeldingSink(sink);
        klok = std::make_unique<KlokVervanger>(DatumTijd{2021, 10, 15, 10, 0, 0, 0});
        map = std::filesystem::temp_directory_path() /
              ("vaxito-" + naam + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(map);
        std::filesystem::create_directories(map / "kantoor");
        qputenv("XDG_DATA_HOME", (map / "data").c_str());
        qputenv("XDG_CONFIG_HOME", (map / "config").c_str());
        qputenv("XDG_CONFIG_DIRS", (map / "etc").c_str());
        qputenv("VAXITO_PROGRAMMA_INI", (map / "prog" / "vaxito.ini").c_str());
        qunsetenv("VAXITO_WINDOWS_DIR");
    }

    void Eind() {
        klok.reset();
        std::filesystem::remove_all(map);
        ZetMeldingSink(std::make_shared<StderrSink>());
    }

    // An empty declaration saved as <map>/<naam>.O21a and released, ready for the window to
    // open, so that saving it later needs no dialog. False (with the reason logged) when it
    // cannot be written.
    bool BewaarLeeg(const std::string& naam) const {
        AangifteDocument leeg;
        leeg.Nieuw();
        std::string fout;
        if (leeg.BewaarAls(map / naam, &fout)) return true;
        qWarning("%s", fout.c_str());
        return false;
    }
};

} // namespace vaxito::test
