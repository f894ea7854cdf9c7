// vaxito-module: the communication module as a program of its own. The main window starts it
// from the module's program folder; it reads its data folder ("Bapi_DIR") and settings from the
// ZOZ.INI there.
//
//   vaxito-module [--programmamap MAP]
//   vaxito-module --installeer PROGRAMMAMAP --data DATAMAP

#include "foundation/Cp1252.h"
#include "framework/TaalTabel.h"
#include "framework/ui/QtVertaling.h"
#include "module/ModuleInstallatie.h"
#include "module/ui/TfrmModule.h"
#include "settings/Instellingen.h"
#include "settings/ui/KeychainKluis.h"

#include <QApplication>
#include <QMessageBox>

#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

const char* const kGebruik = "Gebruik: vaxito-module [--programmamap MAP]\n"
                             "       vaxito-module --installeer PROGRAMMAMAP --data DATAMAP\n";

} // namespace

int main(int argc, char** argv) {
    std::string installeer, data, programmaMap;
    // Answered without a display; an unknown or incomplete option is refused, not ignored.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kGebruik;
            return 0;
        }
        if (a == "--version" || a == "-V") {
            std::cout << "vaxito-module " << VAXITO_VERSIE << "\n";
            return 0;
        }
        std::string* doel = a == "--installeer"     ? &installeer
                            : a == "--data"         ? &data
                            : a == "--programmamap" ? &programmaMap
                                                    : nullptr;
        if (!doel || i + 1 >= argc) {
            std::cerr << kGebruik;
            return 1;
        }
        *doel = argv[++i];
    }
    if (!installeer.empty()) {
        std::string fout;
        // /proc/self/exe: the program itself, also when it was started through a link.
        std::error_code ec;
        const fs::path zelf = fs::read_symlink("/proc/self/exe", ec);
        if (data.empty() || ec || !vaxito::module::InstalleerModule(zelf, installeer, data, fout)) {
            std::cerr << (data.empty() ? std::string("Gebruik: vaxito-module --installeer "
                                                     "PROGRAMMAMAP --data DATAMAP")
                                       : fout)
                      << "\n";
            return 1;
        }
        std::cout << "Module geïnstalleerd in " << installeer << "\n";
        return 0;
    }
    // The folder the program was started from, not the target of the link that started it: that
    // folder holds the module's ZOZ.INI.
    const fs::path map = programmaMap.empty() ? fs::absolute(fs::path(argv[0])).parent_path()
                                              : fs::path(programmaMap);

    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Vaxito2021-module"));
    // The module's window speaks Dutch, and so do Qt's own buttons and dialogs in it.
    vaxito::ZetQtVertaling(vaxito::kNederlands);
    vaxito::Instellingen instellingen(std::make_shared<vaxito::KeychainKluis>());
    instellingen.CreateIniBestanden();
    vaxito::module::TfrmModule venster(map, instellingen);
    venster.show();
    return app.exec();
}
