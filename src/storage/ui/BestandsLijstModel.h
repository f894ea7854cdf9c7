#pragma once
// The file manager's list as a model for a table view: one row per declaration of the core's
// TDataList, drawn with its cell texts and colours. Only the rows in view are drawn, so a folder
// of thousands of clients scrolls smoothly.

#include "storage/TDataList.h"

#include <QAbstractTableModel>

namespace vaxito {

class BestandsLijstModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit BestandsLijstModel(TDataList& lijst, QObject* ouder = nullptr);

    int rowCount(const QModelIndex& ouder = {}) const override;
    int columnCount(const QModelIndex& ouder = {}) const override;
    QVariant data(const QModelIndex& index, int rol) const override;
    QVariant headerData(int sectie, Qt::Orientation richting, int rol) const override;

    // After the list was read or sorted again.
    void Ververs();
    // After the flags of rows changed (disabled, selected).
    void RijenGewijzigd();

private:
    TDataList& lijst_;
};

} // namespace vaxito
