#pragma once
// A declaration page: a form with sub-pages, shown inside the main window. It knows which of its
// pages apply (PaginaGeldig), whether the shown page may be left (MagPaginaVerlaten), and switches
// its controls to read-only for a read-only document.

#include "framework/ui/TVynBasisForm.h"

#include <QStringList>

namespace vaxito {

class TVynSubForm : public TVynBasisForm {
    Q_OBJECT
public:
    explicit TVynSubForm(AangifteDocument& document, QWidget* parent = nullptr);

    const QStringList& Paginas() const { return paginas_; }
    int HuidigePagina() const { return pagina_; }
    virtual bool PaginaGeldig(int n) const { return n >= 0 && n < paginas_.size(); }
    // Commits the shown page and shows page n; false when the page may not be left or n does not
    // apply.
    bool GaNaarPagina(int n);
    // Shows the sub-form and starts page n.
    void StartSubForm(int n);

    virtual void ZetAlleenLezen(bool alleenLezen);
    bool IsAlleenLezen() const { return alleenLezen_; }

    void InitGegevens() override {}

signals:
    void paginaGewijzigd(int pagina);

protected:
    bool BepaalSoort() override { return false; }
    virtual void VulPaginaLijst();
    QStringList paginas_;

private:
    int pagina_ = -1;
    bool alleenLezen_ = false;
};

} // namespace vaxito
