#pragma once
// The manual of the program in one language. The manual is compiled into the program as a Qt
// compressed help file per language (":/help/vaxito-nl.qch", ":/help/vaxito-en.qch"). The help
// engine reads files only, so the file is unpacked into the local help folder, beside a help
// collection of its own; a newer program replaces a stale copy. Contents, index and full-text
// search come from Qt Help.

#include <QString>
#include <QUrl>

#include <memory>

class QHelpEngine;

namespace vaxito {

class Handleiding {
public:
    // taal: 0 Dutch, 1 English (any other value: Dutch).
    Handleiding(const QString& map, int taal);
    ~Handleiding();
    Handleiding(const Handleiding&) = delete;
    Handleiding& operator=(const Handleiding&) = delete;

    // Unpacks and registers the manual; false with Fout() set when that failed.
    bool Open();
    const QString& Fout() const { return fout_; }
    int Taal() const { return taal_; }
    QHelpEngine* Engine() const { return engine_.get(); }

    // The topic of a help keyword: its identifier in the index, else an index entry of that
    // name; "pagina#anker" names a topic file and a place in it. Empty when there is none.
    QUrl Onderwerp(const QString& trefwoord) const;
    // The first page of the manual.
    QUrl Startpagina() const;
    // The bytes of a page of the manual; empty for an address outside it.
    QByteArray Pagina(const QUrl& url) const;

    // The namespace of the manual of a language, and the name of its file.
    static QString Naamruimte(int taal);
    static QString Bestandsnaam(int taal);

private:
    QString map_;
    int taal_;
    QString fout_;
    std::unique_ptr<QHelpEngine> engine_;
};

} // namespace vaxito
