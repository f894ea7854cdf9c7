#pragma once
// The main window with lock files: a document is claimed by its lock file ("klant.O21$") next to
// it, which the document object takes and releases. A lock held by a program that runs leads to
// the three-way question: do not open, open read-only, or release the lock and open. A lock left
// by a process of this machine that no longer runs is stale and is taken over without a question.

#include "framework/ui/TVynHoofdForm.h"

namespace vaxito {

class TVynDbHoofdForm : public TVynHoofdForm {
    Q_OBJECT
public:
    explicit TVynDbHoofdForm(QWidget* parent = nullptr);
    ~TVynDbHoofdForm() override;

    // The answers of the three-way question.
    enum class SlotKeuze { NietOpenen, AlleenLezen, VrijgevenEnOpenen };

protected:
    AangifteDocument::OpenResultaat BestandsToegang(const std::filesystem::path& pad) override;
    // Asks what to do with a document that is in use; holder names who holds it.
    virtual SlotKeuze VraagSlotKeuze(const std::string& holder);
};

} // namespace vaxito
