#pragma once
// The note editor: the note of one page, with the sub-form and the page it belongs to.

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace vaxito {

class TNotitieDialoog : public QDialog {
    Q_OBJECT
public:
    TNotitieDialoog(const QString& subform, const QString& pagina, const QStringList& regels,
                    bool alleenLezen, QWidget* parent = nullptr);
    QStringList Regels() const;
    QPlainTextEdit* Editor() const { return editor_; }

private:
    QPlainTextEdit* editor_;
};

} // namespace vaxito
