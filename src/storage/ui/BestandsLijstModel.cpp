/*
 * Shows the given TDataList as a flat Qt table. The model owns no data and reads row count, cell
 * text and formatting from the list on every call. The list's owner must call Ververs after rows
 * are added, removed or reordered, and RijenGewijzigd after row flags change.
 */
#include "storage/ui/BestandsLijstModel.h"

#include "framework/ui/SchermTekst.h"
#include "storage/ui/MapKiezer.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace vaxito {

BestandsLijstModel::BestandsLijstModel(TDataList& lijst, QObject* ouder)
    : QAbstractTableModel(ouder), lijst_(lijst) {}

int BestandsLijstModel::rowCount(const QModelIndex& ouder) const {
    // A flat table: only the invisible root has rows or columns.
    return ouder.isValid() ? 0 : static_cast<int>(lijst_.Count());
}

int BestandsLijstModel::columnCount(const QModelIndex& ouder) const {
    return ouder.isValid() ? 0 : TDataList::kKolommen;
}

QVariant BestandsLijstModel::data(const QModelIndex& index, int rol) const {
    // A row at or past the list's current count yields an empty value, in case a view still holds
    // indexes from before the list shrank.
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= lijst_.Count()) return {};
    const auto rij = static_cast<std::size_t>(index.row());
    switch (rol) {
    case Qt::DisplayRole:
        return Scherm(TDataList::Cel(lijst_.Rijen()[rij], index.column()));
    case Qt::FontRole: {
        const TDataList::Opmaak o = lijst_.CelOpmaak(rij, index.column());
        QFont f;
        f.setPointSize(8);
        f.setUnderline(o.onderstreept);
        f.setItalic(o.cursief);
        return f;
    }
    case Qt::ForegroundRole: {
        const TDataList::Opmaak o = lijst_.CelOpmaak(rij, index.column());
        // Returning nothing for marked cells lets the view draw them in its own selection colours.
        if (o.markering) return {}; // the view's highlight colours
        return QBrush(QColor::fromRgb(o.tekst));
    }
    case Qt::BackgroundRole: {
        const TDataList::Opmaak o = lijst_.CelOpmaak(rij, index.column());
        if (o.markering) return {};
        return QBrush(QColor::fromRgb(o.achtergrond));
    }
    case Qt::UserRole:
        // UserRole carries the row's disabled flag for whatever view code reads it.
        return lijst_.Rijen()[rij].uitgeschakeld;
    default:
        return {};
    }
}

QVariant BestandsLijstModel::headerData(int sectie, Qt::Orientation richting, int rol) const {
    if (richting != Qt::Horizontal || sectie < 0 || sectie >= TDataList::kKolommen) return {};
    if (rol == Qt::DisplayRole) return Scherm(TDataList::kKoppen[static_cast<std::size_t>(sectie)]);
    return {};
}

void BestandsLijstModel::Ververs() {
    // An empty reset makes attached views drop their indexes and read the counts and cells again.
    beginResetModel();
    endResetModel();
}

void BestandsLijstModel::RijenGewijzigd() {
    // With no rows, rowCount() - 1 would be -1 and give an invalid index, so nothing is emitted.
    if (lijst_.Count() == 0) return;
    // One signal covers the whole table; for 100 rows it runs from (0, 0) to (99, kKolommen - 1).
    emit dataChanged(index(0, 0), index(rowCount() - 1, TDataList::kKolommen - 1));
}

} // namespace vaxito
