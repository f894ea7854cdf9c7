#pragma once
// Turns the notices of a document's declaration into Qt signals, so that widgets follow changes
// made anywhere (a page, a dialog, an import) without polling.

#include "model/Aangifte.h"

#include <QObject>

namespace vaxito {

class AangifteDocument;

class DocumentSignalen : public QObject, private AangifteWaarnemer {
    Q_OBJECT
public:
    explicit DocumentSignalen(AangifteDocument& document, QObject* parent = nullptr);
    ~DocumentSignalen() override;

signals:
    // An input slot changed (soort is a Wijziging::Soort).
    void gewijzigd(int soort, int periode, int nummer, qulonglong regel);
    void herberekend();
    void vervangen(); // another declaration was opened or created

private:
    void AangifteGewijzigd(const Wijziging& w) override;
    AangifteDocument& document_;
};

} // namespace vaxito
