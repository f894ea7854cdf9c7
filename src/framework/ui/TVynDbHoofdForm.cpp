/*
 * Decides how the main window opens a document file in relation to its lock file. A batch run
 * opens for reading. Otherwise the lock path's length is checked, a write open is tried, and a
 * lock held elsewhere leads to the three-way question, or to not opening when the window is
 * silent. VraagSlotKeuze builds that question and maps the pressed button to a SlotKeuze.
 */
#include "framework/ui/TVynDbHoofdForm.h"

#include "foundation/Cp1252.h"
#include "foundation/Melding.h"
#include "framework/DocumentRegels.h"
#include "storage/Slotbestand.h"

#include <QMessageBox>
#include <QPushButton>

namespace vaxito {

TVynDbHoofdForm::TVynDbHoofdForm(QWidget* parent) : TVynHoofdForm(parent) {}

TVynDbHoofdForm::~TVynDbHoofdForm() = default;

AangifteDocument::OpenResultaat TVynDbHoofdForm::BestandsToegang(const std::filesystem::path& pad) {
    // A batch run opens for reading and asks nothing.
    if (batch) return Document().Open(pad, AangifteDocument::Toegang::Lezen);
    const std::string slot = Slotbestand::PadVoor(pad).string();
    if (slot.size() >= 261) {
        // Kept from the platform the files are shared with: such a lock cannot be made there.
        AangifteDocument::OpenResultaat r;
        r.bezet = true;
        ToonMelding(Utf8NaarCp1252(
                        "De bestandsnaam inclusief het pad is langer dan toegestaan:\r\n" + slot +
                        "\r\nVerplaats de bestanden naar een opslaggebied met een korter pad"),
                    MeldingSoort::Waarschuwing);
        return r;
    }
    AangifteDocument::OpenResultaat r = Document().Open(pad, AangifteDocument::Toegang::Schrijven);
    // A success, or a failure that has nothing to do with the lock, goes back unchanged with its
    // error.
    if (r.gelukt || !r.bezet) return r;
    // A silent window answers NietOpenen without showing the question.
    switch (IsStil() ? SlotKeuze::NietOpenen : VraagSlotKeuze(HouderTekst(r.houder))) {
    case SlotKeuze::AlleenLezen:
        r = Document().OpenAlleenLezen(pad);
        // A read-only open also sets the status to in use.
        if (r.gelukt) ZetSlotStatus(kInGebruik);
        return r;
    case SlotKeuze::VrijgevenEnOpenen:
        return Document().OpenEnNeemOver(pad);
    case SlotKeuze::NietOpenen:
        break;
    }
    r.fout.clear(); // the user's choice: nothing to report
    return r;
}

TVynDbHoofdForm::SlotKeuze TVynDbHoofdForm::VraagSlotKeuze(const std::string& houder) {
    QMessageBox vraag(QMessageBox::Question, QStringLiteral("Wat wilt u doen"),
                      QStringLiteral("Dit bestand wordt momenteel bewerkt door een andere "
                                     "gebruiker\nof is (door een storing) niet op de juiste manier "
                                     "afgesloten."),
                      QMessageBox::NoButton, this);
    vraag.setObjectName(QStringLiteral("dlgSlotKeuze"));
    vraag.setInformativeText(QString::fromStdString(houder));
    QPushButton* niet =
        vraag.addButton(QStringLiteral("Bestand &niet openen"), QMessageBox::RejectRole);
    niet->setObjectName(QStringLiteral("btnNietOpenen"));
    QPushButton* lezen = vraag.addButton(QStringLiteral("Bestand als &Alleen-lezen openen"),
                                         QMessageBox::AcceptRole);
    lezen->setObjectName(QStringLiteral("btnAlleenLezen"));
    QPushButton* vrij = vraag.addButton(QStringLiteral("Bestand &vrijgeven en openen"),
                                        QMessageBox::DestructiveRole);
    vrij->setObjectName(QStringLiteral("btnVrijgeven"));
    // Enter and Esc both mean not opening, so the default answer leaves the lock alone.
    vraag.setDefaultButton(niet);
    vraag.setEscapeButton(niet);
    vraag.exec();
    if (vraag.clickedButton() == lezen) return SlotKeuze::AlleenLezen;
    if (vraag.clickedButton() == vrij) return SlotKeuze::VrijgevenEnOpenen;
    // Closing the box any other way also counts as not opening.
    return SlotKeuze::NietOpenen;
}

} // namespace vaxito
