#pragma once
// The main window with lock files: a document is claimed by its lock file ("klant.O21$") next to
// it. A lock held elsewhere, or left by a crash, leads to the three-way question: do not open,
// open read-only, or release the lock and open.

#include "framework/ui/TVynHoofdForm.h"

namespace vaxito {

class TVynDbHoofdForm : public TVynHoofdForm {
    Q_OBJECT
public:
    explicit TVynDbHoofdForm(QWidget* parent = nullptr);
    ~TVynDbHoofdForm() override;
};

} // namespace vaxito
