// The main window's preferences: colour schemes, font and scale, window placement; help and
// the screen print.

#include "foundation/AtomischBestand.h"
#include "foundation/Cp1252.h"
#include "foundation/ErrorLog.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TVynHoofdForm.h"
#include "framework/ui/TVynSubForm.h"
#include "settings/Instellingen.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <climits>
#include <filesystem>

namespace vaxito {

namespace {

// The value is packed with red in the lowest byte: 0x0000FF gives red (255, 0, 0) and 0xFF0000
// gives blue.
QColor Kleur(std::uint32_t bbggrr) {
    return QColor(static_cast<int>(bbggrr & 0xFF), static_cast<int>((bbggrr >> 8) & 0xFF),
                  static_cast<int>((bbggrr >> 16) & 0xFF));
}

} // namespace

void TVynHoofdForm::HaalPersoonlijkeInstellingen() {
    Instellingen& s = Settings();
    const std::string sectie = ini_.sectie;
    TVynIniFile* netwerk = s.GeefNetwerkInstellingen();
    // User values come from the form's own section; network values only when network settings
    // exist, otherwise through an empty reader; both are converted from CP1252.
    TVoorkeuren v = LeesVoorkeuren(
        [&](const std::string& k) {
            return Cp1252NaarUtf8(s.GeefGebruikersInstellingen().ReadString(sectie, k, ""));
        },
        netwerk ? InstellingLezer([netwerk](const std::string& k) {
            return Cp1252NaarUtf8(netwerk->ReadString("Voorkeuren", k, ""));
        })
                : InstellingLezer());
    // Without a primary screen the preferences are applied unbounded.
    if (QScreen* scherm = QGuiApplication::primaryScreen()) {
        const QRect r = scherm->availableGeometry();
        BegrensVoorkeuren(v, {r.x(), r.y(), r.width(), r.height(), scherm->logicalDotsPerInch()});
    }
    PasVoorkeurenToe(v);
}

void TVynHoofdForm::PasVoorkeurenToe(const TVoorkeuren& v) {
    voorkeuren_ = v;
    // An empty colour string counts as 'W'.
    const char letter = v.kleur.empty() ? 'W' : v.kleur[0];
    // While read-only, only the user's choice is remembered; the active scheme is not changed.
    if (alleenLezen_)
        gebruikersSchema_ = letter; // the read-only tint stays
    else
        ZetKleurSchema(letter);
    automatischOpslaan_ = v.automatischeOpslag;
    // "Selecteer inhoud veld bij binnenkomst": every grid of every page, and those made later.
    TKolomGrid::ZetStandaardOverwrite(v.overstrikemode);
    for (TKolomGrid* g : findChildren<TKolomGrid*>()) g->ZetOverwriteMode(v.overstrikemode);
    // Scale and font: every page takes them from the window.
    QFont f(QString::fromStdString(v.font));
    // The point size is at least 1, so a zero or negative stored size still gives a usable font.
    f.setPointSize(std::max(1, v.formGrootte));
    setFont(f);
    if (v.windowsState == "Maximaal") {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        // The maximised flag is cleared before resizing, otherwise the size would not take effect;
        // the position is set only when both coordinates are known.
        setWindowState(windowState() & ~Qt::WindowMaximized);
        resize(v.breedte, v.hoogte);
        if (v.posX && v.posY) move(*v.posX, *v.posY);
    }
    ZetTaal(v.taal);
}

void TVynHoofdForm::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (isMaximized() || isFullScreen()) return;
    // The pages may have made the window larger than the preferences said: it is kept on the
    // screen at the size it has now.
    if (const QScreen* s = screen()) {
        const QRect vrij = s->availableGeometry();
        // The frame size includes the title bar; expandedTo keeps at least the client size when
        // the frame is not yet known.
        const QSize maat = frameGeometry().size().expandedTo(size());
        // The upper bound is the right edge minus the width, and max lets the left edge win for a
        // window wider than the screen. Example: area 0–1919, width 800, x 1500 gives 1120; width
        // 2000 gives 0.
        const int x =
            std::clamp(this->x(), vrij.x(), std::max(vrij.x(), vrij.right() + 1 - maat.width()));
        const int y =
            std::clamp(this->y(), vrij.y(), std::max(vrij.y(), vrij.bottom() + 1 - maat.height()));
        // Moves only when the window really lies outside the area, so a window already on screen
        // is left in place.
        if (x != this->x() || y != this->y()) move(x, y);
    }
}

void TVynHoofdForm::BewaarVoorkeuren(const TVoorkeuren& v) {
    // The values are applied first and then each key is written through Schrijf.
    PasVoorkeurenToe(v);
    SchrijfVoorkeuren(v, [this](const std::string& k, const std::string& w) { Schrijf(k, w); });
}

void TVynHoofdForm::ZetKleurSchema(char letter) {
    // The same letter again does nothing.
    if (letter == schema_) return;
    try {
        std::optional<Kleuren> k = BerekenKleuren(letter, slotStatus_);
        // 'S' always passes: it takes the style's standard palette, and only when BerekenKleuren
        // returns colours are they laid over it.
        if (!k && letter != 'S') return; // unknown letters leave the colours as they are
        setUpdatesEnabled(false);
        schema_ = letter;
        // 'R' is never recorded as the user's scheme, so gebruikersSchema_ keeps the letter the
        // user last chose.
        if (letter != 'R') gebruikersSchema_ = letter;
        // Any other letter starts from a default QPalette, so roles not set below keep their
        // default colours.
        QPalette p = letter == 'S' ? QApplication::style()->standardPalette() : QPalette();
        if (k) {
            const Kleuren& c = *k;
            p.setColor(QPalette::Window, Kleur(c[kPagina]));
            p.setColor(QPalette::Base, Kleur(c[kInvoer]));
            p.setColor(QPalette::AlternateBase, Kleur(c[kPaneel]));
            p.setColor(QPalette::Button, Kleur(c[kPaneel]));
            p.setColor(QPalette::Mid, Kleur(c[kRand]));
            p.setColor(QPalette::Light, Kleur(c[kWerkbalkHoog]));
            p.setColor(QPalette::Dark, Kleur(c[kWerkbalkLaag]));
            for (auto rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                p.setColor(rol, Kleur(c[kTekst]));
            p.setColor(QPalette::PlaceholderText, Kleur(c[kGrijzeTekst]));
            // The disabled texts are set apart, because the roles above apply to the active and
            // inactive groups only.
            p.setColor(QPalette::Disabled, QPalette::WindowText, Kleur(c[kGrijzeTekst]));
            p.setColor(QPalette::Disabled, QPalette::Text, Kleur(c[kGrijzeTekst]));
            p.setColor(QPalette::Highlight, Kleur(c[kSelectie]));
            p.setColor(QPalette::HighlightedText, Kleur(c[kSelectieTekst]));
            p.setColor(QPalette::Link, Kleur(c[kLink]));
            p.setColor(QPalette::BrightText, Kleur(c[kAandacht]));
        }
        setPalette(p);
        setUpdatesEnabled(true);
        emit kleurGewijzigd(letter);
        if (huidige_) huidige_->update();
    } catch (const std::exception& e) {
        // Updates are turned back on so a failure does not leave the window unpainted.
        setUpdatesEnabled(true);
        ErrorMessage(std::string("Fout in ZetKleurSchema: ") + e.what(), 1);
    }
}

QString TVynHoofdForm::HelpSleutel() const {
    if (huidige_) {
        const std::string& eigen = huidige_->HelpTrefwoord();
        // The page's own keyword wins, then its page key; only when both are empty does the table
        // of contents decide.
        const std::string& sleutel = eigen.empty() ? huidige_->PaginaSleutel() : eigen;
        if (!sleutel.empty()) return QString::fromStdString(sleutel);
    }
    if (tocIndex_ < 0) return {};
    // Spaces become underscores: "Algemene gegevens" gives "Algemene_gegevens". With no
    // table-of-contents item selected the key is empty.
    return QString::fromStdString(toc_.Item(tocIndex_).naam)
        .replace(QLatin1Char(' '), QLatin1Char('_'));
}

void TVynHoofdForm::Help() {
    OpenHelp(HelpSleutel());
}

void TVynHoofdForm::OpenHelp(const QString& /*trefwoord*/) {
    // Shows the information message whatever keyword is passed.
    ToonMelding("Geen help beschikbaar", MeldingSoort::Informatie);
}

QString TVynHoofdForm::HuidigePrinter() const {
    // Empty when no default printer is known; DrukSchermAf then asks for a PDF file.
    return QPrinterInfo::defaultPrinterName();
}

QString TVynHoofdForm::KiesPdfBestand() {
    // Qt's own dialog starts in opslagMap_; the "pdf" suffix is added when the user types none,
    // and cancelling gives an empty name.
    QFileDialog dlg(this, QString(), opslagMap_, QStringLiteral("PDF (*.pdf)"));
    dlg.setObjectName(QStringLiteral("PdfDialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("pdf"));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().front();
}

namespace {

// The image on one page: across the page width on portrait paper, the page height on landscape
// paper, the aspect ratio kept.
bool TekenOpPagina(QPagedPaintDevice& apparaat, const QImage& beeld) {
    QPainter painter;
    // False when the device cannot be opened for painting.
    if (!painter.begin(&apparaat)) return false;
    const QRect pagina = painter.viewport();
    QSize maat = beeld.size();
    // A square page counts as portrait. Example: a 1600×900 image on a 2480×3508 viewport becomes
    // 2480×1395.
    if (pagina.height() >= pagina.width())
        maat.scale(pagina.width(), INT_MAX, Qt::KeepAspectRatio);
    else
        maat.scale(INT_MAX, pagina.height(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint(0, 0), maat), beeld);
    return painter.end();
}

} // namespace

bool TVynHoofdForm::DrukSchermAf() {
    // The image of the window is taken before any dialog is shown.
    const QImage beeld = grab().toImage();
    const QString printer = HuidigePrinter();
    // Without a printer the image goes into a PDF file.
    const QString naar = printer.isEmpty() ? KiesPdfBestand() : printer;
    // An empty target, no printer and a cancelled file dialog, ends without printing.
    if (naar.isEmpty()) return false;
    if (ToonMelding(Utf8NaarCp1252("Afdruk scherm naar " + naar.toStdString() + "?"),
                    MeldingSoort::Bevestiging, kOk | kAnnuleren) != mrOk)
        return false;
    bool gelukt = false;
    if (printer.isEmpty()) {
        // Made in memory and written at once, private to the user.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            pdf.setResolution(300);
            pdf.setTitle(windowTitle());
            gelukt = TekenOpPagina(pdf, beeld);
        }
        std::string fout;
        // The file is written only when drawing succeeded; the error text in fout is not shown,
        // only the failure through gelukt.
        gelukt =
            gelukt && SchrijfAtomisch(std::filesystem::path(naar.toStdString()),
                                      std::string_view(buffer.data().constData(),
                                                       static_cast<std::size_t>(buffer.size())),
                                      fout);
    } else {
        // A printer is used at high resolution, by name.
        QPrinter apparaat(QPrinter::HighResolution);
        apparaat.setPrinterName(printer);
        gelukt = TekenOpPagina(apparaat, beeld);
    }
    if (!gelukt) ErrorMessage("Fout bij Afdrukken");
    return gelukt;
}

} // namespace vaxito
