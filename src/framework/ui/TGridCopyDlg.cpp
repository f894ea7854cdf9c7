/*
 * Dialog that shows a read-only copy of a grid's cell texts, in which the user selects a
 * contiguous block and chooses copy, clear or cut. The choice goes to actie_ through Kies, which
 * also accepts the dialog, and the caller reads the block from Blok afterwards. The buttons and
 * the keys both lead to Kies: keys pressed in the table pass through eventFilter, and the other
 * keys reach keyPressEvent. Both use Toets to map keys to choices.
 */
#include "framework/ui/TGridCopyDlg.h"

#include "foundation/Cp1252.h"
#include "framework/LabelOpmaak.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vaxito {

TGridCopyDlg::TGridCopyDlg(const std::vector<KolomDefinitie>& kolommen, const CelTeksten& teksten,
                           const std::vector<QString>& koppen, int kolom, int rij, QWidget* ouder)
    : QDialog(ouder) {
    setWindowTitle(QStringLiteral("Bewerken meerdere cellen"));
    setObjectName(QStringLiteral("GridCopyDlg"));
    auto* vorm = new QVBoxLayout(this);
    // teksten is indexed [row][column], and every row must hold at least as many entries as there
    // are columns.
    const int rijen = static_cast<int>(teksten.size());
    const int kols = static_cast<int>(kolommen.size());
    tabel_ = new QTableWidget(rijen, kols, this);
    QFont vast(QString::fromLatin1(kGetalFont));
    vast.setStyleHint(QFont::Monospace);
    vast.setPointSize(9);
    tabel_->setFont(vast);
    tabel_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabel_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The header row is shown only when at least one column has a non-empty heading; a column
    // without a heading gets an empty one.
    bool kop = false;
    for (int k = 0; k < kols; ++k) {
        const QString t =
            k < static_cast<int>(koppen.size()) ? koppen[static_cast<std::size_t>(k)] : QString();
        kop = kop || !t.isEmpty();
        tabel_->setHorizontalHeaderItem(k, new QTableWidgetItem(t));
        for (int r = 0; r < rijen; ++r) {
            auto* item = new QTableWidgetItem(QString::fromStdString(
                Cp1252NaarUtf8(teksten[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)])));
            if (IsGetalType(kolommen[static_cast<std::size_t>(k)].Validatie))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tabel_->setItem(r, k, item);
        }
    }
    tabel_->horizontalHeader()->setVisible(kop);
    tabel_->resizeColumnsToContents();
    // Columns are sized to their contents, but never narrower than 60 pixels.
    for (int k = 0; k < kols; ++k) tabel_->setColumnWidth(k, std::max(tabel_->columnWidth(k), 60));
    // Starts at the grid's current cell; setCurrentCell takes the row first.
    tabel_->setCurrentCell(rij, kolom);
    tabel_->installEventFilter(this);
    vorm->addWidget(tabel_);

    auto* knoppen = new QDialogButtonBox(this);
    auto* kopieer = knoppen->addButton(QStringLiteral("&Kopiëren"), QDialogButtonBox::AcceptRole);
    auto* wis = knoppen->addButton(QStringLiteral("&Wissen"), QDialogButtonBox::ActionRole);
    auto* knip = knoppen->addButton(QStringLiteral("K&nippen"), QDialogButtonBox::ActionRole);
    auto* annuleer = knoppen->addButton(QStringLiteral("&Annuleren"), QDialogButtonBox::RejectRole);
    kopieer->setDefault(true);
    connect(kopieer, &QPushButton::clicked, this, [this] { Kies(Kopieren); });
    connect(wis, &QPushButton::clicked, this, [this] { Kies(Wissen); });
    connect(knip, &QPushButton::clicked, this, [this] { Kies(Knippen); });
    connect(annuleer, &QPushButton::clicked, this, &QDialog::reject);
    vorm->addWidget(knoppen);
    // The dialog is at least 460 pixels wide and at most 400 pixels high; the table scrolls when
    // it has more.
    resize(std::max(460, tabel_->horizontalHeader()->length() + 60),
           std::min(400, tabel_->verticalHeader()->length() + 120));
    tabel_->setFocus();
}

// x is the column and y is the row. Without a selection the current cell counts as a 1x1 block,
// and only the first range is used. For example, columns 1 to 3 of rows 2 to 4 give QRect(1, 2, 3,
// 3).
QRect TGridCopyDlg::Blok() const {
    const auto bereik = tabel_->selectedRanges();
    if (bereik.isEmpty()) return QRect(tabel_->currentColumn(), tabel_->currentRow(), 1, 1);
    const auto& b = bereik.front();
    return QRect(QPoint(b.leftColumn(), b.topRow()), QPoint(b.rightColumn(), b.bottomRow()));
}

void TGridCopyDlg::Kies(Keuze k) {
    actie_ = k;
    accept();
}

bool TGridCopyDlg::Toets(QKeyEvent* e) {
    // The keypad flag is dropped, so the keypad's Enter and Delete count as unmodified keys.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    Keuze k = Geen;
    if (mods == Qt::ControlModifier && e->key() == Qt::Key_C) k = Kopieren;
    if (mods == Qt::ControlModifier && e->key() == Qt::Key_X) k = Knippen;
    if (mods == Qt::NoModifier && e->key() == Qt::Key_Delete) k = Wissen;
    if (mods == Qt::NoModifier && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter))
        k = Kopieren;
    if (k == Geen) return false;
    Kies(k);
    return true;
}

bool TGridCopyDlg::eventFilter(QObject* o, QEvent* e) {
    // The filter sees the table's key presses before the table handles them, so these shortcuts
    // work while the table has focus.
    if (o == tabel_ && e->type() == QEvent::KeyPress && Toets(static_cast<QKeyEvent*>(e)))
        return true;
    return QDialog::eventFilter(o, e);
}

void TGridCopyDlg::keyPressEvent(QKeyEvent* e) {
    // Keys that Toets does not use go to QDialog, so Escape still cancels.
    if (!Toets(e)) QDialog::keyPressEvent(e);
}

} // namespace vaxito
