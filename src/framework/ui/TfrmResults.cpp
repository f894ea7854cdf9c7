/*
 * Shows a list of Windows-1252 lines in a dialog of its own. RegelMemo converts each line to UTF-8
 * and joins the lines into a read-only fixed-pitch editor, and TfrmResults places that editor
 * above a single Close button.
 */
#include "framework/ui/TfrmResults.h"

#include "foundation/Cp1252.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace vaxito {

QPlainTextEdit* RegelMemo(const std::vector<std::string>& regels, QWidget* ouder) {
    auto* memo = new QPlainTextEdit(ouder);
    memo->setReadOnly(true);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList tekst;
    // Each line is converted on its own, and the join puts "\n" between lines with none after the
    // last, so an empty list gives an empty text.
    for (const auto& r : regels) tekst << QString::fromStdString(Cp1252NaarUtf8(r));
    memo->setPlainText(tekst.join(QLatin1Char('\n')));
    return memo;
}

TfrmResults::TfrmResults(const std::string& titel, const std::vector<std::string>& lijst,
                         QWidget* ouder)
    : QDialog(ouder) {
    setObjectName(QStringLiteral("TfrmResults"));
    setWindowTitle(QString::fromStdString(Cp1252NaarUtf8(titel)));
    auto* vak = new QVBoxLayout(this);
    regels = RegelMemo(lijst, this);
    vak->addWidget(regels);
    auto* knoppen = new QDialogButtonBox(this);
    // Close carries the reject role, so closing answers Rejected, the same as Escape or the
    // window's close box.
    auto* sluiten = knoppen->addButton(QStringLiteral("&Sluiten"), QDialogButtonBox::RejectRole);
    sluiten->setDefault(true);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    vak->addWidget(knoppen);
    resize(560, 320);
}

} // namespace vaxito
