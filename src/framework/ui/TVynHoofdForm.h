#pragma once
// The main window of the framework: it hosts the sub-forms (one per part of the declaration, each
// with its pages), the table of contents as a tree beside the pages, the header with the sub-form
// tabs and the breadcrumb, the button bar and the information bar, and the navigation between
// pages, sub-forms and visited entries. The rules of that navigation live in
// framework/Inhoudsopgave.h; this class binds them to the widgets.
//
// The application derives from it (through TVynDbHoofdForm), registers its sub-forms in
// RegistreerSubforms and calls BouwVyn once after construction.

#include "foundation/TWarningList.h"
#include "framework/Inhoudsopgave.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedLayout;
class QSplitter;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vaxito {

class AangifteDocument;
class DocumentSignalen;
class TVynSubForm;

class TVynHoofdForm : public QMainWindow {
    Q_OBJECT
public:
    using SubFormMaker = std::function<TVynSubForm*(AangifteDocument&, QWidget*)>;

    explicit TVynHoofdForm(QWidget* parent = nullptr);
    ~TVynHoofdForm() override;

    AangifteDocument& Document() { return *document_; }
    const AangifteDocument& Document() const { return *document_; }

    // ---- sub-forms --------------------------------------------------------------------------
    // Registers a sub-form class under a name; the order of registration is the order of tabs,
    // table of contents and next/previous.
    void RegistreerSubForm(const QString& naam, SubFormMaker maker);
    template <class T> void RegistreerSubForm(const QString& naam) {
        RegistreerSubForm(naam, [](AangifteDocument& d, QWidget* p) { return new T(d, p); });
    }
    // Creates a registered sub-form, places it over the page area and adds its entries to the
    // table of contents. Answers the existing one when it was created before.
    TVynSubForm* CreateSubForm(const QString& naam);
    TVynSubForm* GeefSubform(const QString& naam) const;
    TVynSubForm* HuidigeSubform() const { return huidige_; }
    int SubformIndex(const TVynSubForm* sub) const;
    QString SubformNaam(int index) const;
    int AantalSubforms() const { return static_cast<int>(gemaakt_.size()); }

    // Start-up: registers and creates the sub-forms, builds the tabs and starts the program.
    virtual void BouwVyn();

    // ---- navigation -------------------------------------------------------------------------
    // Shows a sub-form at a page (by name, else by number; -1 the first valid page, INT_MAX the
    // last). False when the shown page may not be left or no page applies.
    bool AktiveerSubform(const QString& naam, const QString& paginaNaam = {},
                         int paginaNummer = -1);
    // A valid page of a sub-form: -1 the first, INT_MAX the last, -2 the current one, otherwise n;
    // falls back to the first valid page; -1 when none applies.
    int GeldigePagina(TVynSubForm* sub, int n) const;
    bool VolgendePagina();
    bool VorigePagina();
    bool HeeftVolgendePagina() const;
    bool HeeftVorigePagina() const;
    // Next and previous sub-form in registration order; these wrap around.
    bool VolgendeSubform();
    bool VorigeSubform();
    bool HeeftVolgendeSubform() const;
    bool HeeftVorigeSubform() const;
    bool StartSubformViaTab(const QString& naam);

    const TTocList& Inhoud() const { return toc_; }
    int HuidigeInhoudsIndex() const { return tocIndex_; }
    const TNavigatieGeschiedenis& Geschiedenis() const { return geschiedenis_; }
    int ZoekInhoud(const QString& subform, const QString& pagina) const;
    bool GaNaarInhoud(int index);
    bool GaNaarInhoudsRegel(int index, bool vanuitBoom = false);
    // A breadcrumb address ("\BTW aangifte\Berekening"); "\" starts the first sub-form.
    bool GaNaarAdres(const QString& adres);
    bool GaNaarAdresTekst(const QString& tekst);
    bool VolgendeInhoudsRegel();
    bool VorigeInhoudsRegel();
    bool Terug();
    bool Verder();
    // Esc on a page: up to the enclosing entry.
    void Escape();
    // Finds the entry of what is shown and makes it the current one (breadcrumb, tab, tree,
    // back list).
    void SyncInhoud();
    QString Kruimelpad() const { return kruimelpad_; }

    // The start-up log: each logged step with the milliseconds it took.
    const QStringList& OpstartLog() const { return opstartLog_; }

    // ---- warnings ---------------------------------------------------------------------------
    TWarningList& Waarschuwingen() { return waarschuwingen_; }
    void BepaalWaarschuwingen();
    // The fixed warning of the current entry: replaced, or removed with level 0.
    void ZetVasteWaarschuwing(int niveau, const std::string& tekst);
    std::pair<int, std::string> GeefVasteWaarschuwing(int tocIndex) const;

    // ---- widgets ----------------------------------------------------------------------------
    QTreeWidget* Boom() const { return boom_; }
    QTabBar* Tabs() const { return tabs_; }
    QWidget* Kruimelbalk() const { return kruimelbalk_; }
    QLabel* Kop() const { return kop_; }
    QPushButton* KnopVorige() const { return knopVorige_; }
    QPushButton* KnopVolgende() const { return knopVolgende_; }
    QToolButton* KnopNotitie() const { return sbNotitie_; }
    QToolButton* KnopWaarschuwing() const { return sbWaarschuwing_; }
    QLabel* InfoLabel() const { return infoLabel_; }
    // The four fields of the information bar.
    QLabel* InfoVeld(int i) const { return infoVelden_.at(static_cast<std::size_t>(i)); }
    QWidget* PaginaGebied() const { return pFormulier_; }

    // The standard actions of the frame; the application puts them into its menu and toolbar.
    struct Acties {
        QAction* axTerug = nullptr;
        QAction* axVerder = nullptr;
        QAction* axVorige = nullptr;
        QAction* axVolgende = nullptr;
        QAction* axVorigeSubform = nullptr;
        QAction* axVolgendeSubform = nullptr;
        QAction* axVorigeRegel = nullptr;
        QAction* axVolgendeRegel = nullptr;
        QAction* axAktiveerTree = nullptr;
    };
    const Acties& acties() const { return acties_; }
    // Sets which actions apply to what is shown (Terug, Verder, Vorige, Volgende...).
    virtual void ZetActies();

signals:
    void inhoudsIndexGewijzigd(int index);
    void subformGestart(int subformIndex);
    void waarschuwingenGewijzigd();

protected:
    // Hooks for the application.
    virtual void RegistreerSubforms() {}
    virtual void StartHetProgramma();
    virtual void StartEersteSubform();
    virtual void Calchoofdform() {}
    virtual void BepaalAlgemeneWaarschuwingen(TWarningList& /*lijst*/) {}
    // The entries of a sub-form: its own entry, then one per page with a name. A sub-form with
    // nested pages is described by overriding this.
    virtual std::vector<TTocRec> BouwInhoud(TVynSubForm* sub, const QString& naam);
    // Esc on the first page of a sub-form.
    virtual void EscapeBovenaan() {}
    void MarkeerInhoud();
    void ToonWaarschuwingKnop();

    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct Registratie {
        QString naam;
        SubFormMaker maker;
    };
    struct Gemaakt {
        QString naam;
        TVynSubForm* form;
    };

    void BouwFrame();
    void MaakActies();
    void BouwBoom();
    void KiesInBoom();
    void BoomGekozen(QTreeWidgetItem* item);
    void ZetKruimelpad(const QString& adres);
    void ZetActieveTab(const QString& naam);
    void TekenNiveaus();
    void Log(const std::string& stap);
    void Rust();

    std::unique_ptr<AangifteDocument> document_;
    DocumentSignalen* signalen_ = nullptr;
    std::vector<Registratie> geregistreerd_;
    std::vector<Gemaakt> gemaakt_;
    TVynSubForm* huidige_ = nullptr;

    TTocList toc_;
    int tocIndex_ = -1;
    TNavigatieGeschiedenis geschiedenis_;
    TWarningList waarschuwingen_;
    struct VasteWaarschuwing {
        int tocIndex;
        int niveau;
        std::string tekst;
    };
    std::vector<VasteWaarschuwing> vast_;
    QString kruimelpad_;
    bool vanuitBoom_ = false;
    bool bouwtBoom_ = false;

    QLabel* kop_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QWidget* kruimelbalk_ = nullptr;
    QHBoxLayout* kruimelLayout_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QTreeWidget* boom_ = nullptr;
    QWidget* pFormulier_ = nullptr;
    QStackedLayout* stapel_ = nullptr;
    QToolButton* sbNotitie_ = nullptr;
    QToolButton* sbWaarschuwing_ = nullptr;
    QPushButton* knopVorige_ = nullptr;
    QPushButton* knopVolgende_ = nullptr;
    QLabel* infoLabel_ = nullptr;
    std::vector<QLabel*> infoVelden_;
    Acties acties_;
    QStringList opstartLog_;
    QElapsedTimer opstartKlok_;
};

} // namespace vaxito
