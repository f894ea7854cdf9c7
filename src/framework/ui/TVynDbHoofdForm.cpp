#include "framework/ui/TVynDbHoofdForm.h"

namespace vaxito {

TVynDbHoofdForm::TVynDbHoofdForm(QWidget* parent) : TVynHoofdForm(parent) {}

TVynDbHoofdForm::~TVynDbHoofdForm() = default;

} // namespace vaxito
