#pragma once
// The ICP line list as a model: one row per line in use of the current ICP period, texts worked
// out when a row is drawn. The model follows the document's announcements: a line added, removed
// or changed becomes a row inserted, removed or redrawn, so the view keeps its selection and its
// place; only another period or a list replaced or sorted as a whole resets it.

#include <QAbstractTableModel>

#include <cstddef>
#include <set>
#include <vector>

namespace vaxito {

class AangifteDocument;
class DocumentSignalen;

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

signals:
    // The rows follow the last announcement.
    void bijgewerkt();

private:
    void NeemOp(int soort, int periode, std::size_t regel);
    void Herberekend();

    AangifteDocument& document_;
    DocumentSignalen* signalen_;
    int index_ = 0;
    std::vector<std::size_t> posities_; // ascending
    // Within one announcement: the lines whose use may have changed, and whether the whole list
    // must be read again.
    std::set<std::size_t> nazien_;
    bool opnieuw_ = false;
};

} // namespace vaxito
