#pragma once
// The import wizard: ICP customer lines from a delimited text file into the current ICP period,
// in three steps ("Inlezen", "Preview", "Importeren"). The wizard binds and draws; what is read,
// refused and written is decided by TCsvImport. Reading, validating and importing a long file
// show their progress and can be stopped; a stopped or cancelled import leaves the declaration as
// it was, and a completed one changes it in one go.

#include "import/TCsvImport.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <atomic>
#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;

namespace vaxito {

class AangifteDocument;

// The preview table over the import's rows: the narrow column "x" with the row's check box and
// error mark, then the kept columns of the file. Only the visible rows are asked for.
class CsvPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CsvPreviewModel(TCsvImport& import, QObject* ouder = nullptr)
        : QAbstractTableModel(ouder), import_(import) {}
    int rowCount(const QModelIndex& ouder = {}) const override;
    int columnCount(const QModelIndex& ouder = {}) const override;
    QVariant data(const QModelIndex& index, int rol) const override;
    bool setData(const QModelIndex& index, const QVariant& waarde, int rol) override;
    QVariant headerData(int sectie, Qt::Orientation richting, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void Ververs();

private:
    TCsvImport& import_;
};

class TCVSParserDlg : public QDialog {
    Q_OBJECT
public:
    // beginMap: the folder the file dialog opens in.
    TCVSParserDlg(AangifteDocument& document, QString beginMap, QWidget* ouder = nullptr);

    // Chooses the file of "&Bladeren"; an empty answer chooses none. The file dialog unless
    // replaced (tests).
    using BestandKeuze = std::function<QString(QWidget* ouder, const QString& map)>;
    void ZetBestandKeuze(BestandKeuze keuze) { bestandKeuze_ = std::move(keuze); }
    // Opens the help for a keyword ("Help", F1); without it "Help" is disabled.
    void ZetHelp(std::function<void(const QString&)> help);

    // Reads a file as "&Bladeren" does after the file dialog.
    void LaadBestand(const QString& pad);

    int Pagina() const;
    bool Geimporteerd() const { return import_.Geimporteerd(); }
    QString Bestand() const { return bestand_; }
    const TCsvImport& Import() const { return import_; }
    // The window that shows the messages of reading and validation (null until first shown).
    QPlainTextEdit* Waarschuwingen() const { return waarschuwingen_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // "Annuleren", Esc and the close button: a running step is stopped first.
    void reject() override;

private:
    void Bladeren();
    void Vorige();
    void Volgende();
    void Verwijderen();
    void Valideren();
    bool LeesKolommen();
    bool ValideerRegels();
    bool ImporteerRegels();
    // Runs a long step with progress and the stop button; answers the step's answer.
    bool Stap(const std::function<bool(const CsvVoortgang&)>& stap);
    void ToonWaarschuwingen(const QString& tekst);
    // Tells why a validation or an import did not go through.
    void MeldMislukking();
    void ToonPagina(int pagina);
    void ZetKnoppen();
    void ZetStatus();
    void NeemRuweTekst();
    void VulLaatstePagina();

    AangifteDocument& document_;
    QString beginMap_;
    QString bestand_;
    TCsvImport import_;
    CsvPreviewModel* model_;
    BestandKeuze bestandKeuze_;
    std::function<void(const QString&)> help_;
    bool laden_ = false;          // the raw text is being filled from a file
    bool tekstGewijzigd_ = false; // the raw text was edited since it was last taken
    bool bezig_ = false;
    bool annulerenNaStap_ = false;
    std::atomic<bool> afbreken_{false};

    QStackedWidget* paginas_;
    QLabel* lblTitel_;
    QLabel* lblStap_;
    QLineEdit* edBestandsnaam_;
    QPushButton* btnBladeren_;
    QButtonGroup* scheidingsteken_;
    QPlainTextEdit* memRuw_;
    QTableView* tvPreview_;
    QPushButton* btnVerwijderen_;
    QPushButton* btnValideren_;
    QLabel* lblPeriode_;
    QLabel* lblReeds_;
    QLabel* lblVerzonden_;
    QButtonGroup* modus_;
    QPushButton* btnVorige_;
    QPushButton* btnVolgende_;
    QPushButton* btnHelp_;
    QPushButton* btnAnnuleren_;
    QLabel* lblStatus_;
    QProgressBar* pbVoortgang_;
    QPushButton* btnStoppen_;
    QDialog* waarschuwingenVenster_ = nullptr;
    QPlainTextEdit* waarschuwingen_ = nullptr;
};

// Opens the import wizard modally over ouder for the open declaration, which the caller has
// saved and may write. beginMap is where the file dialog opens ("Dir_Import"). Answers true when
// lines were imported; map then receives the folder of the file read, to remember as
// "Dir_Import", and the declaration is marked changed. help opens the help for a keyword.
bool ToonIcpImport(AangifteDocument& document, QWidget* ouder, const QString& beginMap = {},
                   QString* map = nullptr, const std::function<void(const QString&)>& help = {});

} // namespace vaxito
