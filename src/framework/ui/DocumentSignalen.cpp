/*
 * Registers itself with the document on construction and unregisters on destruction, so the
 * document must outlive this object.
 */
#include "framework/ui/DocumentSignalen.h"

namespace vaxito {

DocumentSignalen::DocumentSignalen(AangifteDocument& document, QObject* parent)
    : QObject(parent), document_(document) {
    document_.VoegWaarnemerToe(this);
}

DocumentSignalen::~DocumentSignalen() {
    document_.VerwijderWaarnemer(this);
}

void DocumentSignalen::DocumentGewijzigd(const Aankondiging& a) {
    for (const Wijziging& w : a.wijzigingen)
        emit gewijzigd(static_cast<int>(w.soort), w.periode, w.nummer,
                       static_cast<qulonglong>(w.regel));
    // After a replacement only vervangen is emitted, not herberekend as well.
    if (a.vervangen) {
        emit vervangen();
        return;
    }
    emit herberekend();
}

} // namespace vaxito
