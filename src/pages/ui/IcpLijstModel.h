#pragma once
// The ICP line list as a model: one row per line in use of the current ICP period, texts worked
// out when a row is drawn. 12000 lines cost one pass over the list per refresh, nothing per
// widget.

#include <QAbstractTableModel>

#include <cstddef>
#include <vector>

namespace vaxito {

class AangifteDocument;

class IcpLijstModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit IcpLijstModel(AangifteDocument& document, QObject* parent = nullptr);

    // Reads the list of the current ICP period again.
    void Vernieuw();
    // The line position (from 1) of a row; 0 for none.
    std::size_t Positie(int rij) const;
    int RijVan(std::size_t positie) const;
    int IcpIndex() const { return index_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    AangifteDocument& document_;
    int index_ = 0;
    std::vector<std::size_t> posities_;
};

} // namespace vaxito
