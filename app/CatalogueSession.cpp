#include "app/CatalogueSession.h"

#include <QFile>
#include <QMessageBox>

#include "app/Texts.h"

namespace morvalen {
namespace {

std::string FileSystemPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Parts of the document template text, separated by "\n".
enum TemplatePartIndex { kTemplateFilter = 3, kTemplateExtension = 4 };

}  // namespace

CCatalogueSession::CCatalogueSession(CBrenaDoc& doc, QString cataloguePath, Language language)
    : m_doc(doc), m_cataloguePath(std::move(cataloguePath)), m_language(language) {}

void CCatalogueSession::New() {
    m_doc.DeleteContents();
    m_documentPath.clear();
}

bool CCatalogueSession::Open(const QString& path, QWidget* parent) {
    const text::FileResult result = m_doc.ReadCatalogueFile(FileSystemPath(path));
    if (!result.ok()) {
        QMessageBox::warning(
            parent, Text(m_language, kIdsAppName),
            Text(m_language, kIdsFailedToOpenDocument) + QLatin1Char('\n') +
                Text(m_language, kIdsFileReadFailed).arg(path, QString::fromLocal8Bit(result.reason)));
        return false;
    }
    m_documentPath = path;
    return true;
}

bool CCatalogueSession::SaveAs(const QString& path, QWidget* parent) {
    const text::FileResult result = m_doc.WriteCatalogueFile(FileSystemPath(path));
    if (!result.ok()) {
        QMessageBox::warning(
            parent, Text(m_language, kIdsAppName),
            Text(m_language, kIdsFailedToSaveDocument) + QLatin1Char('\n') +
                Text(m_language, kIdsFileWriteFailed).arg(path, QString::fromLocal8Bit(result.reason)));
        return false;
    }
    m_documentPath = path;
    return true;
}

void CCatalogueSession::Close(QWidget* parent) {
    if (m_closed) {
        return;
    }
    m_closed = true;
    SaveAs(m_cataloguePath, parent);
}

QString CCatalogueSession::FileFilter() const {
    return TemplatePart(kTemplateFilter);
}

QString CCatalogueSession::DefaultSuffix() const {
    QString extension = TemplatePart(kTemplateExtension);
    if (extension.startsWith(QLatin1Char('.'))) {
        extension.remove(0, 1);
    }
    return extension;
}

QString CCatalogueSession::TemplatePart(int index) const {
    return Text(m_language, kIdsDocumentTemplate).split(QLatin1Char('\n')).value(index);
}

}  // namespace morvalen
