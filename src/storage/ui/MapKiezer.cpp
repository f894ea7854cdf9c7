/*
 * Implements KiesMap with a private modal dialog. It shows an edit field holding the path, a tree
 * of every folder from the file-system root and, once earlier choices exist, a list of them.
 * Clicks in the tree or list only copy a path into the field, and only the field's text is
 * returned. The history is one function-local static list shared by all calls in the process.
 * KiesMap updates it after each accepted choice.
 */
#include "storage/ui/MapKiezer.h"
#include "framework/ui/DialoogKnoppen.h"
#include "framework/ui/SchermTekst.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace vaxito {

namespace {

// The folders chosen before in this session, newest first.
QStringList& Vorige() {
    // Created on first use and kept until the process ends; it is never saved.
    static QStringList vorige;
    return vorige;
}

class MapKiezerDialoog : public QDialog {
public:
    MapKiezerDialoog(QWidget* ouder, const QString& titel, const QString& begin) : QDialog(ouder) {
        setObjectName(QStringLiteral("MapKiezer"));
        setWindowTitle(titel);
        auto* vak = new QVBoxLayout(this);
        auto* label = new QLabel(QStringLiteral("&Map:"), this);
        pad = new QLineEdit(begin, this);
        pad->setObjectName(QStringLiteral("pad"));
        label->setBuddy(pad);
        vak->addWidget(label);
        vak->addWidget(pad);
        mappen = new QFileSystemModel(this);
        // Only folders are listed, hidden ones included; files never appear.
        mappen->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
        mappen->setRootPath(QStringLiteral("/"));
        boom = new QTreeView(this);
        boom->setObjectName(QStringLiteral("boom"));
        boom->setModel(mappen);
        // Every column after the first (the name) is hidden, leaving a plain folder tree.
        for (int k = 1; k < mappen->columnCount(); ++k) boom->hideColumn(k);
        boom->setHeaderHidden(true);
        if (!begin.isEmpty()) {
            const QModelIndex i = mappen->index(begin);
            boom->setCurrentIndex(i);
            boom->scrollTo(i);
        }
        vak->addWidget(boom, 1);
        connect(boom, &QTreeView::clicked, this,
                [this](const QModelIndex& i) { pad->setText(mappen->filePath(i)); });
        if (!Vorige().isEmpty()) {
            auto* vorigeLabel = new QLabel(QStringLiteral("&Vorige opslaggebieden"), this);
            auto* lijst = new QListWidget(this);
            lijst->setObjectName(QStringLiteral("vorige"));
            lijst->addItems(Vorige());
            lijst->setMaximumHeight(90);
            vorigeLabel->setBuddy(lijst);
            vak->addWidget(vorigeLabel);
            vak->addWidget(lijst);
            // Choosing an earlier folder replaces the edit field's text; the tree selection does
            // not follow.
            connect(lijst, &QListWidget::currentTextChanged, pad, &QLineEdit::setText);
        }
        auto* knoppen = OkAnnuleren(this);
        vak->addWidget(knoppen);
        resize(460, 420);
        pad->setFocus();
        pad->selectAll();
    }

    void accept() override {
        // A folder that does not exist is not chosen; the field shows where the user is.
        if (!QFileInfo(pad->text().trimmed()).isDir()) {
            pad->setFocus();
            pad->selectAll();
            return;
        }
        QDialog::accept();
    }

    QLineEdit* pad = nullptr;
    QTreeView* boom = nullptr;
    QFileSystemModel* mappen = nullptr;
};

} // namespace

std::optional<std::string> KiesMap(QWidget* ouder, const QString& titel, const std::string& begin) {
    MapKiezerDialoog dlg(ouder, titel, Scherm(begin));
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    // cleanPath removes redundant separators and . or .. parts; "/a/b/../c/" becomes "/a/c", so
    // the same folder is not kept twice under different spellings.
    const QString gekozen = QDir::cleanPath(dlg.pad->text().trimmed());
    // Removing before prepending moves a repeated folder to the front instead of listing it twice.
    Vorige().removeAll(gekozen);
    Vorige().prepend(gekozen);
    // Each call adds at most one entry, so dropping a single last one keeps the history at ten
    // folders at most.
    if (Vorige().size() > 10) Vorige().removeLast();
    return Opslag(gekozen);
}

} // namespace vaxito
