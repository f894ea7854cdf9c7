#pragma once
// Texts between the declaration and the screen: the declaration, the settings and the print-outs
// keep Windows-1252, Qt shows UTF-16. Every window converts through these two.

#include "foundation/Cp1252.h"

#include <QString>

#include <string>

namespace vaxito {

inline QString Scherm(const std::string& cp1252) {
    return QString::fromStdString(Cp1252NaarUtf8(cp1252));
}

inline std::string Opslag(const QString& tekst) {
    return Utf8NaarCp1252(tekst.toStdString());
}

} // namespace vaxito
