/*
 * Builds a note dialog that shows the sub-form and page as labels above a plain-text editor
 * holding the given lines. In read-only mode the editor cannot be changed and OK is disabled, so
 * only Annuleren closes it. Regels turns the editor text back into lines.
 */
#include "framework/ui/TNotitieDialoog.h"

#include "framework/ui/DialoogHelp.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vaxito {

TNotitieDialoog::TNotitieDialoog(const QString& subform, const QString& pagina,
                                 const QStringList& regels, bool alleenLezen, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("dlgNotitie"));
    setWindowTitle(QStringLiteral("Aantekening"));
    VerbindHelp(this, nullptr, QStringLiteral("Notitie"));
    auto* kolom = new QVBoxLayout(this);
    auto* vorm = new QFormLayout;
    auto* lblSubform = new QLabel(subform, this);
    lblSubform->setObjectName(QStringLiteral("lblSubform"));
    auto* lblPagina = new QLabel(pagina, this);
    lblPagina->setObjectName(QStringLiteral("lblPagina"));
    vorm->addRow(QStringLiteral("Onderdeel:"), lblSubform);
    vorm->addRow(QStringLiteral("Pagina:"), lblPagina);
    kolom->addLayout(vorm);
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("memNotitie"));
    // The lines are joined with '\n', the same separator Regels splits on, so unchanged text
    // round-trips.
    editor_->setPlainText(regels.join(QLatin1Char('\n')));
    editor_->setReadOnly(alleenLezen);
    // Tab moves to the buttons instead of inserting a tab character.
    editor_->setTabChangesFocus(true);
    auto* lblTekst = new QLabel(QStringLiteral("&Notitie:"), this);
    lblTekst->setBuddy(editor_);
    kolom->addWidget(lblTekst);
    // Stretch 1 gives the editor all extra height when the dialog is resized.
    kolom->addWidget(editor_, 1);
    auto* knoppen = new QDialogButtonBox(this);
    QPushButton* ok = knoppen->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    // Read-only: OK cannot be pressed, so the dialog can only be rejected.
    ok->setEnabled(!alleenLezen);
    QPushButton* annuleren =
        knoppen->addButton(QStringLiteral("&Annuleren"), QDialogButtonBox::RejectRole);
    annuleren->setObjectName(QStringLiteral("btnAnnuleren"));
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    kolom->addWidget(knoppen);
    editor_->setFocus();
    resize(420, 300);
}

QStringList TNotitieDialoog::Regels() const {
    // Example: "a\nb\n  \n" splits into "a","b","  ","" and the loop drops the trailing "" and "
    // ", leaving "a","b". An empty editor gives one "" and then an empty list; blank lines between
    // text are kept.
    QStringList regels = editor_->toPlainText().split(QLatin1Char('\n'));
    while (!regels.isEmpty() && regels.last().trimmed().isEmpty()) regels.removeLast();
    return regels;
}

} // namespace vaxito
