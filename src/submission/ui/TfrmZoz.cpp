/*
 * Shows the communication module's two lists, the waiting submissions and those in processing, in
 * two read-only tables, unless ShowZOZ can start the installed module's own program instead. The
 * constructor builds both tables with the same eight columns and fills them at once through
 * Vernieuw. Vernieuw reads the module's folders from the settings, then each list, and collects
 * every failure text in a label under the tables. ShowZOZ keeps at most one such window through a
 * static guarded pointer, refreshing and raising it instead of building a second.
 */
#include "submission/ui/TfrmZoz.h"

#include "foundation/Cp1252.h"
#include "framework/ui/DialoogHelp.h"
#include "submission/VerzendWeergave.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vaxito {

namespace {

// The eight header labels must stay in the same order as the texts Vul puts in each row. A new
// table has no rows until Vul sets the row count.
QTableWidget* MaakTabel(QWidget* ouder, const char* naam) {
    auto* t = new QTableWidget(0, 8, ouder);
    t->setObjectName(QString::fromLatin1(naam));
    t->setHorizontalHeaderLabels({QStringLiteral("Soort"), QStringLiteral("Naam"),
                                  QStringLiteral("Fiscaal nummer"), QStringLiteral("Run"),
                                  QStringLiteral("Datum"), QStringLiteral("Tijd"),
                                  QStringLiteral("Berichtkenmerk"), QStringLiteral("Fout")});
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    // With tab navigation off, Tab moves focus on to the next widget instead of from cell to cell.
    t->setTabKeyNavigation(false);
    return t;
}

// Setting the row count first gives setItem a row for every line; an empty vector leaves the table
// with no rows.
void Vul(QTableWidget* t, const std::vector<ZozRegel>& regels) {
    t->setRowCount(static_cast<int>(regels.size()));
    int rij = 0;
    for (const ZozRegel& r : regels) {
        const std::string kolommen[] = {r.soort, r.naam, r.fiscaalNummer,  r.run,
                                        r.datum, r.tijd, r.berichtkenmerk, r.fout};
        for (int k = 0; k < 8; ++k)
            t->setItem(rij, k, new QTableWidgetItem(QString::fromStdString(kolommen[k])));
        ++rij;
    }
    t->resizeColumnsToContents();
}

} // namespace

// The Qt::Window flag makes this a top-level window even when a parent is given.
TfrmZoz::TfrmZoz(Instellingen& instellingen, QWidget* ouder)
    : QWidget(ouder, Qt::Window), instellingen_(instellingen) {
    setObjectName(QStringLiteral("frmZoz"));
    setWindowTitle(QStringLiteral("Elektronische Communicatie Module"));
    VerbindHelp(this, nullptr, QStringLiteral("Communicatiemodule"));
    tblWachtend = MaakTabel(this, "tblWachtend");
    tblVerwerking = MaakTabel(this, "tblVerwerking");
    lblMelding = new QLabel(this);
    lblMelding->setObjectName(QStringLiteral("lblMelding"));
    lblMelding->setStyleSheet(QStringLiteral("color: #A00000"));
    lblMelding->setWordWrap(true);

    auto* kop1 = new QLabel(QStringLiteral("Voor verzending &gereedstaande aangiften"), this);
    kop1->setBuddy(tblWachtend);
    auto* kop2 = new QLabel(QStringLiteral("In &verwerking"), this);
    kop2->setBuddy(tblVerwerking);

    auto* vernieuw = new QPushButton(QStringLiteral("Ver&nieuwen"), this);
    vernieuw->setObjectName(QStringLiteral("btnVernieuwen"));
    auto* sluit = new QPushButton(QStringLiteral("&Sluiten"), this);
    sluit->setObjectName(QStringLiteral("btnSluiten"));
    connect(vernieuw, &QPushButton::clicked, this, &TfrmZoz::Vernieuw);
    connect(sluit, &QPushButton::clicked, this, &QWidget::close);
    // Unlike a QDialog, a plain QWidget does not close on Escape, so this shortcut provides that.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    knoppen->addWidget(vernieuw);
    knoppen->addWidget(sluit);
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(kop1);
    hoofd->addWidget(tblWachtend, 3);
    hoofd->addWidget(kop2);
    hoofd->addWidget(tblVerwerking, 2);
    hoofd->addWidget(lblMelding);
    hoofd->addLayout(knoppen);
    resize(820, 420);
    // Filling at construction means the window never opens with empty tables.
    Vernieuw();
}

void TfrmZoz::Vernieuw() {
    QStringList meldingen;
    ZozMappen m;
    std::string fout;
    std::vector<ZozRegel> wachtend, verwerking;
    // When the folders cannot be read, neither list is tried and both tables are emptied. Only
    // this message goes through Cp1252NaarUtf8; the list errors are shown as they come.
    if (!LeesZozMappen(instellingen_, m, fout)) {
        meldingen << QString::fromStdString(Cp1252NaarUtf8(fout));
    } else {
        // A list held by the module is waited for without freezing the window.
        StatusWachten wachten;
        // Pending events are processed on each call, so the window keeps painting while a list is
        // waited for.
        wachten.tussendoor = [] {
            QCoreApplication::processEvents();
            return true;
        };
        // Both lists are read even when the first fails, so each failure adds its own line to the
        // message.
        if (!LeesZozRegels(m.wachtlijst, wachten, wachtend, fout))
            meldingen << QString::fromStdString(fout);
        if (!LeesZozRegels(m.verwerklijst, wachten, verwerking, fout))
            meldingen << QString::fromStdString(fout);
    }
    Vul(tblWachtend, wachtend);
    Vul(tblVerwerking, verwerking);
    lblMelding->setText(meldingen.join(QLatin1Char('\n')));
    // The label takes no space when there is nothing to report.
    lblMelding->setVisible(!meldingen.isEmpty());
}

TfrmZoz* ShowZOZ(QWidget* ouder, Instellingen& instellingen) {
    // An installed module is a program of its own: it is started from its program folder and shows
    // its own window. Without one (or when it cannot start) the lists are shown here.
    ZozMappen m;
    std::string fout;
    if (LeesZozMappen(instellingen, m, fout) && ZozGeinstalleerd(m.programma)) {
        // The names are tried in this order, with and without ".exe". The first regular file that
        // starts ends the call with nullptr. If every start fails, this window is shown after all.
        for (const char* naam : {"ZozSolo", "ZozSolo.exe", "ZozDb", "ZozDb.exe"}) {
            const std::filesystem::path exe = m.programma / naam;
            // The error_code overload turns a filesystem error into "not a file" instead of an
            // exception.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(exe, ec)) continue;
            // The program gets its folder both as the "--programmamap" argument and as its working
            // directory.
            if (QProcess::startDetached(QString::fromStdString(exe.string()),
                                        {QStringLiteral("--programmamap"),
                                         QString::fromStdString(m.programma.string())},
                                        QString::fromStdString(m.programma.string())))
                return nullptr;
        }
    }
    // QPointer becomes null once the window deletes itself on close, so the next call builds a new
    // one. An existing window keeps the settings and parent of the call that created it.
    static QPointer<TfrmZoz> open;
    if (open) {
        open->Vernieuw();
    } else {
        open = new TfrmZoz(instellingen, ouder);
        open->setAttribute(Qt::WA_DeleteOnClose);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

} // namespace vaxito
