#include "pages/ui/IcpLijstModel.h"

#include "document/AangifteDocument.h"
#include "pages/IcpRegelVelden.h"
#include "pages/ui/PaginaHulp.h"

#include <QColor>

namespace vaxito {

IcpLijstModel::IcpLijstModel(AangifteDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {}

void IcpLijstModel::Vernieuw() {
    beginResetModel();
    const Aangifte& a = document_.aangifte();
    index_ = a.HuidigeIcpPeriode();
    posities_.clear();
    const TICPData& lijst = a.Icp(index_);
    posities_.reserve(lijst.Count());
    for (std::size_t i = 1; i <= lijst.Count() && posities_.size() < kMaxIcpRegels + 1; ++i)
        if (lijst.Regel(i).InGebruik) posities_.push_back(i);
    endResetModel();
}

std::size_t IcpLijstModel::Positie(int rij) const {
    if (rij < 0 || rij >= static_cast<int>(posities_.size())) return 0;
    return posities_[static_cast<std::size_t>(rij)];
}

int IcpLijstModel::RijVan(std::size_t positie) const {
    for (std::size_t i = 0; i < posities_.size(); ++i)
        if (posities_[i] == positie) return static_cast<int>(i);
    return -1;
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
    if (pos == 0 || pos > lijst.Count()) return {};
    const IcpRegel& r = lijst.Regel(pos);
    switch (role) {
    case Qt::DisplayRole:
        return Scherm(IcpLijstTekst(r, index.column()));
    case Qt::TextAlignmentRole:
        return index.column() >= 3 && index.column() <= 6
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (index.column() == 9 && IcpVerificatieRood(r)) return QColor(Qt::red);
        if ((index.column() == 1 && !r.LandMelding.empty()) ||
            (index.column() == 2 && !NummerOpmerking(r).empty()))
            return QColor(0xC0, 0, 0);
        return {};
    case Qt::ToolTipRole:
        if (index.column() == 1 && !r.LandMelding.empty()) return Scherm(r.LandMelding.str());
        if (index.column() == 2 && !NummerOpmerking(r).empty())
            return Scherm(r.LandMelding.str() + NummerOpmerking(r));
        return {};
    default:
        return {};
    }
}

QVariant IcpLijstModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QString::fromLatin1(IcpLijstKop(section));
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return section >= 3 && section <= 6 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

} // namespace vaxito
