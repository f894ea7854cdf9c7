// The program started twice as two processes: the second hands its document to the first and
// ends; the first opens it.

#include "document/AangifteDocument.h"
#include "model/Slots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vaxito;

// Starts the helper program as real processes that share one temporary home, runtime folder and
// instance name.
class TweedeStartTest : public QObject {
    Q_OBJECT

    QTemporaryDir thuis;

    // The test's own process id makes the name unique, so concurrent test runs never meet each
    // other's first instance.
    static QString InstantieNaam() {
        return QStringLiteral("Vaxito2021Test%1").arg(QCoreApplication::applicationPid());
    }
    // This user's runtime folder, private to the user.
    QString RuntimeMap() const {
        const QString map = thuis.path() + QStringLiteral("/run");
        QDir().mkpath(map);
        QFile::setPermissions(map, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return map;
    }

    // Each call starts one process with the same environment: an offscreen display, HOME and the
    // XDG folders inside the temporary home, and this test's instance name. The process is
    // parented to the test object and is not waited for here.
    QProcess* Programma(const QStringList& argumenten) {
        auto* p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString h = thuis.path();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), h);
        env.insert(QStringLiteral("XDG_DATA_HOME"), h + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), h + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), h + QStringLiteral("/etc"));
        env.insert(QStringLiteral("VAXITO_PROGRAMMA_INI"), h + QStringLiteral("/vaxito.ini"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeMap());
        // A name of this test's own, so that a running program is never disturbed.
        env.insert(QStringLiteral("VAXITO_INSTANTIE"), InstantieNaam());
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QStringLiteral(VAXITO_TWEEDE_START), argumenten);
        return p;
    }

private slots:
    // The document is saved at pad first; the second start passes pad plus ".O21a", the name under
    // which BewaarAls stores it.
    void theSecondStartHandsItsDocumentToTheFirst() {
        AangifteDocument doc;
        doc.Nieuw();
        doc.Bewerk()->ZetAlgemeneTekst(Bedrijfsnaam, "Tweede start");
        const QString pad = QDir(thuis.path()).filePath(QStringLiteral("klant"));
        std::string fout;
        QVERIFY2(doc.BewaarAls(pad.toStdString(), &fout), fout.c_str());
        doc.Sluit();

        QProcess* eerste = Programma({});
        QVERIFY(eerste->waitForStarted());
        QByteArray gelezen;
        // Reads until "eerste" appears, or until 20 seconds pass without output.
        while (!gelezen.contains("eerste") && eerste->waitForReadyRead(20000))
            gelezen += eerste->readAllStandardOutput();
        QVERIFY2(gelezen.contains("eerste"), eerste->readAllStandardError().constData());
        QCOMPARE(eerste->state(), QProcess::Running);
        // The socket lies in the runtime folder, which no other user can enter.
        QVERIFY(QFileInfo::exists(RuntimeMap() + QLatin1Char('/') + InstantieNaam()));

        // This start finds the first instance, hands over the path, prints "tweede" and exits with
        // code 0.
        QProcess* tweede = Programma({pad + QStringLiteral(".O21a")});
        QVERIFY(tweede->waitForFinished(20000));
        QCOMPARE(tweede->exitCode(), 0);
        QCOMPARE(tweede->readAllStandardOutput().trimmed(), QByteArray("tweede"));

        QVERIFY(eerste->waitForFinished(20000));
        QCOMPARE(eerste->exitCode(), 0);
        const QByteArray uit = eerste->readAllStandardOutput();
        // The first instance prints "geopend" followed by its current document. Checking for the
        // saved path as a prefix accepts the extension after it.
        QVERIFY2(uit.contains("geopend " + pad.toUtf8()), uit.constData());
    }
};

QTEST_MAIN(TweedeStartTest)
#include "TweedeStartTest.moc"
