#pragma once
// Driving modal dialogs in Qt Tests: a dialog opened with exec() blocks the test, so the test
// queues what the user does in it before the click that opens it. Bij waits (in the event loop)
// until the modal dialog with that object name is on top and then runs the user's steps on it.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace vaxito::test {

inline void Bij(const QString& naam, std::function<void(QWidget*)> stappen) {
    auto* timer = new QTimer;
    auto pogingen = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, naam, stappen, pogingen] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != naam) {
            if (++*pogingen > 500) { // five seconds: the dialog never came
                timer->stop();
                timer->deleteLater();
                qWarning("dialog %s did not appear", qPrintable(naam));
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        stappen(w);
    });
    timer->start(10);
}

// Types a path into a file or folder chooser and presses Enter, as a user does.
inline void TypPad(QWidget* dialoog, const QString& pad) {
    auto* veld = dialoog->findChild<QLineEdit*>(QStringLiteral("pad"));
    if (!veld) veld = dialoog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(veld);
    veld->setFocus();
    veld->selectAll();
    QTest::keyClicks(veld, pad);
    QTest::keyClick(veld, Qt::Key_Return);
}

inline void Toets(QWidget* w, Qt::Key toets, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(w, toets, mods);
}

// Shows a window and makes it the active one, as the window a user works in is; its keyboard
// shortcuts only answer then.
inline void Toon(QWidget& w) {
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Runs the event loop until the condition holds or the time is up.
inline bool WachtOp(const std::function<bool()>& klaar, int ms = 5000) {
    return QTest::qWaitFor(klaar, ms);
}

} // namespace vaxito::test
