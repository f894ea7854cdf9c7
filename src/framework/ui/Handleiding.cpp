#include "framework/ui/Handleiding.h"

#include "foundation/AtomischBestand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpLink>

#include <filesystem>
#include <string>

// The manual's resource lives in a static library: it is registered by name before first use,
// outside any namespace as the resource system requires.
static void LaadHandleidingResource() {
    Q_INIT_RESOURCE(handleiding);
}

namespace vaxito {

namespace {

QString Code(int taal) {
    return taal == 1 ? QStringLiteral("en") : QStringLiteral("nl");
}

// The folder inside the help file that holds the pages.
const QString kDocMap = QStringLiteral("doc");

} // namespace

Handleiding::Handleiding(const QString& map, int taal) : map_(map), taal_(taal == 1 ? 1 : 0) {}

Handleiding::~Handleiding() = default;

QString Handleiding::Naamruimte(int taal) {
    return QStringLiteral("vaxito2021.handleiding.") + Code(taal);
}

QString Handleiding::Bestandsnaam(int taal) {
    return QStringLiteral("vaxito-") + Code(taal) + QStringLiteral(".qch");
}

bool Handleiding::Open() {
    fout_.clear();
    engine_.reset();
    if (map_.isEmpty() || !QDir().mkpath(map_)) {
        fout_ = QStringLiteral("De map voor de help (%1) kan niet worden aangemaakt.").arg(map_);
        return false;
    }
    LaadHandleidingResource();
    QFile ingebouwd(QStringLiteral(":/help/") + Bestandsnaam(taal_));
    if (!ingebouwd.open(QIODevice::ReadOnly)) {
        fout_ = QStringLiteral("De handleiding ontbreekt in het programma.");
        return false;
    }
    const QByteArray inhoud = ingebouwd.readAll();
    const QDir dir(map_);
    const QString qch = dir.absoluteFilePath(Bestandsnaam(taal_));
    const QString basis = QStringLiteral("vaxito-") + Code(taal_);
    const QString qhc = dir.absoluteFilePath(basis + QStringLiteral(".qhc"));

    // A copy from another version of the program is replaced, with the collection and search
    // index that were built on it.
    QFile bestaand(qch);
    const bool gelijk = bestaand.open(QIODevice::ReadOnly) && bestaand.readAll() == inhoud;
    bestaand.close();
    if (!gelijk) {
        QFile::remove(qhc);
        QDir(dir.absoluteFilePath(QLatin1Char('.') + basis)).removeRecursively();
        std::string fout;
        if (!SchrijfAtomisch(
                std::filesystem::path(qch.toStdString()),
                std::string_view(inhoud.constData(), static_cast<std::size_t>(inhoud.size())),
                fout)) {
            fout_ = QString::fromStdString(fout);
            return false;
        }
    }

    auto engine = std::make_unique<QHelpEngine>(qhc);
    engine->setReadOnly(false);
    // The filter engine shows all documentation when no filter is chosen, which the full-text
    // search needs: the manual declares no filter attributes.
    engine->setUsesFilterEngine(true);
    if (!engine->setupData()) {
        fout_ = engine->error();
        return false;
    }
    const QString ns = Naamruimte(taal_);
    if (engine->registeredDocumentations().contains(ns) &&
        QFileInfo(engine->documentationFileName(ns)) != QFileInfo(qch))
        engine->unregisterDocumentation(ns);
    if (!engine->registeredDocumentations().contains(ns) && !engine->registerDocumentation(qch)) {
        fout_ = engine->error();
        return false;
    }
    // The contents and the index are read when the data are set up, now with the manual.
    if (!engine->setupData()) {
        fout_ = engine->error();
        return false;
    }
    engine_ = std::move(engine);
    return true;
}

QUrl Handleiding::Onderwerp(const QString& trefwoord) const {
    if (!engine_ || trefwoord.trimmed().isEmpty()) return {};
    QList<QHelpLink> links = engine_->documentsForIdentifier(trefwoord);
    if (links.isEmpty()) links = engine_->documentsForKeyword(trefwoord);
    if (links.isEmpty()) {
        QString naam = trefwoord;
        links = engine_->documentsForKeyword(naam.replace(QLatin1Char('_'), QLatin1Char(' ')));
    }
    if (!links.isEmpty()) return links.front().url;
    // "pagina#anker": a page of the manual and a place in it.
    if (const qsizetype hekje = trefwoord.indexOf(QLatin1Char('#')); hekje > 0) {
        const QString pagina = trefwoord.left(hekje);
        if (pagina.contains(QLatin1Char('/')) || pagina.contains(QLatin1String(".."))) return {};
        QUrl url(QStringLiteral("qthelp://%1/%2/%3.html").arg(Naamruimte(taal_), kDocMap, pagina));
        if (engine_->fileData(url).isEmpty()) return {};
        url.setFragment(trefwoord.mid(hekje + 1));
        return url;
    }
    return {};
}

QUrl Handleiding::Startpagina() const {
    return QUrl(QStringLiteral("qthelp://%1/%2/index.html").arg(Naamruimte(taal_), kDocMap));
}

QByteArray Handleiding::Pagina(const QUrl& url) const {
    if (!engine_ || url.scheme() != QLatin1String("qthelp")) return {};
    return engine_->fileData(url);
}

} // namespace vaxito
