#pragma once
// Keys as a user gives them, to whatever has the focus, and the screenshot of a window.

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

namespace vaxito::testui {

inline void Typ(const QString& tekst) {
    for (QChar c : tekst) {
        QWidget* doel = QApplication::focusWidget();
        QVERIFY(doel);
        QTest::sendKeyEvent(QTest::Click, doel, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void Toets(Qt::Key toets, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* doel = QApplication::focusWidget();
    QVERIFY(doel);
    QTest::keyClick(doel, toets, mods);
}

// Saves the window as naam.png in the folder VAXITO_SCHERMAFDRUK names; false without it.
inline bool Schermafdruk(QWidget* venster, const QString& naam) {
    const QByteArray map = qgetenv("VAXITO_SCHERMAFDRUK");
    if (map.isEmpty()) return false;
    QDir().mkpath(QString::fromLocal8Bit(map));
    return venster->grab().save(QDir(QString::fromLocal8Bit(map)).filePath(naam + ".png"));
}

} // namespace vaxito::testui
