#include "framework/ui/DocumentSignalen.h"

#include "document/AangifteDocument.h"

namespace vaxito {

DocumentSignalen::DocumentSignalen(AangifteDocument& document, QObject* parent)
    : QObject(parent), document_(document) {
    document_.VoegWaarnemerToe(this);
}

DocumentSignalen::~DocumentSignalen() {
    document_.VerwijderWaarnemer(this);
}

void DocumentSignalen::AangifteGewijzigd(const Wijziging& w) {
    switch (w.soort) {
    case Wijziging::Soort::Herberekend:
        emit herberekend();
        break;
    case Wijziging::Soort::Vervangen:
        emit vervangen();
        break;
    default:
        emit gewijzigd(static_cast<int>(w.soort), w.periode, w.nummer,
                       static_cast<qulonglong>(w.regel));
    }
}

} // namespace vaxito
