#pragma once
// A declaration page: a form with sub-pages, shown inside the main window. It knows which of its
// pages apply (PaginaGeldig), whether the shown page may be left (MagPaginaVerlaten), and switches
// its controls to read-only for a read-only document. Starting it on a page that does not apply
// raises EOngeldigePagina; OpenBestand raises EOpenFout when its part of the document cannot be
// read. The function keys F2 to F11 (F5 aside) reach the hooks ToetsF2 and on.

#include "framework/ui/TVynChildForm.h"

#include <QStringList>

namespace vaxito {

class TVynSubForm : public TVynChildForm {
    Q_OBJECT
public:
    explicit TVynSubForm(AangifteDocument& document, QWidget* parent = nullptr);

    const QStringList& Paginas() const { return paginas_; }
    int HuidigePagina() const { return pagina_; }
    virtual bool PaginaGeldig(int n) const { return n >= 0 && n < paginas_.size(); }
    // Commits the shown page and shows page n; false when the page may not be left or n does not
    // apply.
    bool GaNaarPagina(int n);
    // Shows the sub-form and starts page n; EOngeldigePagina when page n does not apply.
    void StartSubForm(int n);

    // Reads (writes) this sub-form's part of the open document; EOpenFout on failure.
    virtual void OpenBestand() {}
    virtual void BewaarBestand() {}

    virtual void ZetAlleenLezen(bool alleenLezen);
    bool IsAlleenLezen() const { return alleenLezen_; }

    void InitGegevens() override {}

signals:
    void paginaGewijzigd(int pagina);

protected:
    bool BepaalSoort() override { return false; }
    virtual void VulPaginaLijst();
    virtual void ToetsF2() {}
    virtual void ToetsF3() {}
    virtual void ToetsF4() {}
    virtual void ToetsF6() {}
    virtual void ToetsF7() {}
    virtual void ToetsF8() {}
    virtual void ToetsF9() {}
    virtual void ToetsF11() {}
    void keyPressEvent(QKeyEvent* e) override;
    QStringList paginas_;

private:
    int pagina_ = -1;
    bool alleenLezen_ = false;
};

} // namespace vaxito
