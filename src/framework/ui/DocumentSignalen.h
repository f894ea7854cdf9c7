#pragma once
// Turns the announcements of a document into Qt signals, so that widgets follow changes made
// anywhere (a page, a dialog, an import) without polling. One announcement gives one signal per
// notice (gewijzigd), in order, and then either herberekend or vervangen, once.

#include "document/AangifteDocument.h"

#include <QObject>

namespace vaxito {

class DocumentSignalen : public QObject, private DocumentWaarnemer {
    Q_OBJECT
public:
    explicit DocumentSignalen(AangifteDocument& document, QObject* parent = nullptr);
    ~DocumentSignalen() override;

signals:
    // An input slot changed (soort is a Wijziging::Soort).
    void gewijzigd(int soort, int periode, int nummer, qulonglong regel);
    // A change batch closed and the declaration was recalculated (the failed steps of the
    // calculation go to the caller that closed the batch, which shows them).
    void herberekend();
    void vervangen(); // another declaration was opened or created, and recalculated

private:
    void DocumentGewijzigd(const Aankondiging& a) override;
    AangifteDocument& document_;
};

} // namespace vaxito
