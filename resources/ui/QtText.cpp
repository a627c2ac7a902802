/*
 * Converts between byte strings and QString for UTF-8, file-system paths and local 8-bit text,
 * each call passing an explicit length so that a view needs no terminating zero.
 */
#include "resources/ui/QtText.h"

#include <QByteArray>
#include <QFile>

namespace morvalen {
namespace {

QByteArray ByteArray(std::string_view bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string String(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToUtf8(const QString& text) {
    return String(text.toUtf8());
}

// decodeName takes a QByteArray, so the view's bytes are first copied into one.
QString FromPath(std::string_view path) {
    return QFile::decodeName(ByteArray(path));
}

std::string ToPath(const QString& path) {
    return String(QFile::encodeName(path));
}

QString FromSystemText(std::string_view text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace morvalen
