/*
 * Mirrors the rows of the current ICP period's list for a Qt view. posities_ holds, in ascending
 * order, the 1-based positions of the lines shown. NeemOp takes the document's change
 * announcements: it removes a row at once but only marks other changes in nazien_ or opnieuw_. The
 * recalculation signal, handled in Herberekend, then inserts or removes the marked rows, or resets
 * the whole model through Vernieuw. data works out each cell's text and colour from the line at
 * the moment it is drawn.
 */
#include "pages/ui/IcpLijstModel.h"

#include "document/AangifteDocument.h"
#include "framework/ui/DocumentSignalen.h"
#include "pages/IcpRegelVelden.h"
#include "pages/ui/PaginaHulp.h"

#include <QColor>

#include <algorithm>

namespace vaxito {

IcpLijstModel::IcpLijstModel(AangifteDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document),
      signalen_(new DocumentSignalen(document, this)) {
    // Announcements of single changes are only noted; the rows follow when the recalculation
    // arrives.
    connect(signalen_, &DocumentSignalen::gewijzigd, this,
            [this](int soort, int periode, int, qulonglong regel) {
                NeemOp(soort, periode, static_cast<std::size_t>(regel));
            });
    connect(signalen_, &DocumentSignalen::herberekend, this, &IcpLijstModel::Herberekend);
    // A replaced document always causes a full reread.
    connect(signalen_, &DocumentSignalen::vervangen, this, [this] {
        opnieuw_ = true;
        Herberekend();
    });
    Vernieuw();
}

void IcpLijstModel::NeemOp(int soort, int periode, std::size_t regel) {
    using S = Wijziging::Soort;
    const auto s = static_cast<S>(soort);
    // Announcements for another period are ignored, and so is everything once a full reread is
    // pending.
    if (opnieuw_ || periode != index_) return;
    switch (s) {
    case S::IcpLijst:
        // A change to the list as a whole cannot be followed row by row.
        opnieuw_ = true;
        break;
    case S::IcpToegevoegd: // at the end: no other line moves
    case S::IcpRegel:
        nazien_.insert(regel);
        break;
    case S::IcpVerwijderd: {
        // The row goes now; the lines after it move up one place.
        const int rij = RijVan(regel);
        // beginRemoveRows must come before the erase and endRemoveRows after the renumbering, so
        // the view sees one consistent change; a line that has no row still shifts the positions
        // after it.
        if (rij >= 0) beginRemoveRows({}, rij, rij);
        if (rij >= 0) posities_.erase(posities_.begin() + rij);
        for (std::size_t& p : posities_)
            if (p > regel) --p;
        if (rij >= 0) endRemoveRows();
        // Pending lines shift in the same way, and the removed line itself drops out: with regel
        // 4, pending {2, 4, 7} becomes {2, 6}.
        std::set<std::size_t> verschoven;
        for (std::size_t p : nazien_)
            if (p != regel) verschoven.insert(p > regel ? p - 1 : p);
        nazien_ = std::move(verschoven);
        break;
    }
    default:
        break;
    }
}

void IcpLijstModel::Herberekend() {
    const Aangifte& a = document_.aangifte();
    if (opnieuw_ || a.HuidigeIcpPeriode() != index_) {
        Vernieuw();
        emit bijgewerkt();
        return;
    }
    // Lines whose use changed appear or go; every row is redrawn, for the recalculation also
    // changes what other lines show (their remarks).
    const TICPData& lijst = a.Icp(index_);
    for (std::size_t p : nazien_) {
        // A position past the list's end counts as not in use.
        const bool inGebruik = p <= lijst.Count() && lijst.Regel(p).InGebruik;
        // lower_bound gives both whether the line is shown and the row where it belongs, so
        // inserting there keeps posities_ ascending.
        const auto it = std::lower_bound(posities_.begin(), posities_.end(), p);
        const bool getoond = it != posities_.end() && *it == p;
        const int rij = static_cast<int>(it - posities_.begin());
        if (inGebruik && !getoond) {
            beginInsertRows({}, rij, rij);
            posities_.insert(it, p);
            endInsertRows();
        } else if (!inGebruik && getoond) {
            beginRemoveRows({}, rij, rij);
            posities_.erase(it);
            endRemoveRows();
        }
    }
    nazien_.clear();
    // Skipped for an empty list, where rowCount() - 1 would be -1.
    if (!posities_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit bijgewerkt();
}

void IcpLijstModel::Vernieuw() {
    opnieuw_ = false;
    nazien_.clear();
    beginResetModel();
    const Aangifte& a = document_.aangifte();
    index_ = a.HuidigeIcpPeriode();
    posities_.clear();
    const TICPData& lijst = a.Icp(index_);
    posities_.reserve(lijst.Count());
    // Only lines in use become rows, and reading stops once kMaxIcpRegels + 1 rows have been
    // collected.
    for (std::size_t i = 1; i <= lijst.Count() && posities_.size() < kMaxIcpRegels + 1; ++i)
        if (lijst.Regel(i).InGebruik) posities_.push_back(i);
    endResetModel();
}

std::size_t IcpLijstModel::Positie(int rij) const {
    // Rows outside posities_ answer 0, which no line uses, because positions count from 1.
    if (rij < 0 || rij >= static_cast<int>(posities_.size())) return 0;
    return posities_[static_cast<std::size_t>(rij)];
}

int IcpLijstModel::RijVan(std::size_t positie) const {
    const auto it = std::lower_bound(posities_.begin(), posities_.end(), positie);
    // A binary search that relies on posities_ staying ascending; a line with no row gives -1.
    return it != posities_.end() && *it == positie ? static_cast<int>(it - posities_.begin()) : -1;
}

int IcpLijstModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(posities_.size());
}

int IcpLijstModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kIcpLijstKolommen;
}

QVariant IcpLijstModel::data(const QModelIndex& index, int role) const {
    const std::size_t pos = Positie(index.row());
    const TICPData& lijst = document_.aangifte().Icp(index_);
    // A row whose line is no longer in the list is drawn empty.
    if (pos == 0 || pos > lijst.Count()) return {};
    const IcpRegel& r = lijst.Regel(pos);
    if (index.column() < 0 || index.column() >= kIcpLijstKolommen) return {};
    const IcpLijstKolom& k = IcpLijstKolommen()[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return Scherm(IcpLijstTekst(r, k.kolom));
    case Qt::TextAlignmentRole:
        return k.bedrag ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                        : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (k.kolom == IcpKolom::Vies && IcpVerificatieRood(r)) return QColor(Qt::red);
        // Country and number cells are drawn in dark red when they carry a remark.
        if ((k.kolom == IcpKolom::Land && !r.LandMelding.empty()) ||
            (k.kolom == IcpKolom::Nummer && !NummerOpmerking(r).empty()))
            return QColor(0xC0, 0, 0);
        return {};
    case Qt::ToolTipRole:
        if (k.kolom == IcpKolom::Land && !r.LandMelding.empty()) return Scherm(r.LandMelding.str());
        // The number's tooltip puts the country remark before the number remark.
        if (k.kolom == IcpKolom::Nummer && !NummerOpmerking(r).empty())
            return Scherm(r.LandMelding.str() + NummerOpmerking(r));
        return {};
    default:
        return {};
    }
}

QVariant IcpLijstModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal headers have texts; rows carry no heading.
    if (orientation != Qt::Horizontal || section < 0 || section >= kIcpLijstKolommen) return {};
    const IcpLijstKolom& k = IcpLijstKolommen()[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return QString::fromLatin1(k.kop);
    if (role == Qt::TextAlignmentRole)
        return k.bedrag ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                        : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

} // namespace vaxito
