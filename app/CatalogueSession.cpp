#include "app/CatalogueSession.h"

#include <QFileInfo>
#include <utility>

#include "resources/ui/QtText.h"
#include "resources/ui/Texts.h"
#include "resources/ui/UserMessages.h"

namespace morvalen {
namespace {

// Parts of the document template text, separated by "\n".
enum TemplatePartIndex { kTemplateExtension = 4 };

}  // namespace

CCatalogueSession::CCatalogueSession(CBrenaDoc& doc, QString cataloguePath, Language language)
    : m_doc(doc), m_cataloguePath(std::move(cataloguePath)), m_language(language) {
    // A catalogue file that does not exist yet has nothing to lose; an existing one must first
    // be read as a catalogue.
    m_catalogueFileWritable = !QFileInfo::exists(m_cataloguePath);
    m_doc.AddObserver(this);
}

CCatalogueSession::~CCatalogueSession() {
    m_doc.RemoveObserver(this);
}

void CCatalogueSession::New() {
    // The document's hints keep the catalogue file current.
    m_doc.ClearCatalogue();
    m_documentPath.clear();
}

bool CCatalogueSession::Open(const QString& path, QWidget* parent) {
    const bool catalogueFile = IsCatalogueFile(path);
    const QString source =
        catalogueFile && !m_takeOverSource.isEmpty() ? std::exchange(m_takeOverSource, {}) : path;
    const CatalogueReadResult result = m_doc.ReadCatalogueFile(
        ToPath(source), catalogueFile ? EmptyFile::EmptyCatalogue : EmptyFile::NotACatalogue);
    if (!result.ok()) {
        const QString reason =
            result.notACatalogue
                ? Text(m_language, kIdsNotACatalogue).arg(source)
                : Text(m_language, kIdsFileReadFailed).arg(source, FromSystemText(result.file.reason));
        UserMessages().Warning(parent, Text(m_language, kIdsAppName),
                               Text(m_language, kIdsFailedToOpenDocument) + QLatin1Char('\n') + reason);
        return false;
    }
    // Read as a catalogue, the catalogue file may be kept current from now on; it holds what the
    // document holds (a catalogue taken over was written to it as it was read).
    if (catalogueFile)
        m_catalogueFileWritable = true;
    m_documentPath = path;
    return true;
}

bool CCatalogueSession::SaveAs(const QString& path, QWidget* parent) {
    if (!Write(path, parent))
        return false;
    m_documentPath = path;
    return true;
}

bool CCatalogueSession::Write(const QString& path, QWidget* parent) {
    const text::FileResult result = m_doc.WriteCatalogueFile(ToPath(path));
    if (!result.ok()) {
        ReportWriteFailure(path, result, parent);
        return false;
    }
    if (IsCatalogueFile(path))
        m_catalogueFileWritable = true;
    return true;
}

bool CCatalogueSession::IsCatalogueFile(const QString& path) const {
    // Qt takes two files that do not exist for the same: their canonical paths are both empty.
    const QFileInfo file(path);
    const QFileInfo catalogue(m_cataloguePath);
    return file.exists() ? file == catalogue : file.absoluteFilePath() == catalogue.absoluteFilePath();
}

void CCatalogueSession::Close(QWidget* parent) {
    if (m_closed) {
        return;
    }
    m_closed = true;
    if (m_catalogueFileWritable)
        SaveAs(m_cataloguePath, parent);
}

void CCatalogueSession::OnUpdate(int hint) {
    if (hint == kHintFilesChanged || hint == kHintSelection || hint == kHintShownFileRemoved)
        KeepCatalogueFileCurrent();
}

void CCatalogueSession::KeepCatalogueFileCurrent() {
    if (m_closed || !m_catalogueFileWritable)
        return;
    const text::FileResult result = m_doc.WriteCatalogueFile(ToPath(m_cataloguePath));
    if (result.ok()) {
        m_reportedKeepFailure = false;
        return;
    }
    // Once until it works again: a message on every click would make the program unusable.
    if (m_reportedKeepFailure)
        return;
    m_reportedKeepFailure = true;
    ReportWriteFailure(m_cataloguePath, result, m_messageParent);
}

void CCatalogueSession::ReportWriteFailure(const QString& path, const text::FileResult& result,
                                           QWidget* parent) const {
    UserMessages().Warning(
        parent, Text(m_language, kIdsAppName),
        Text(m_language, kIdsFailedToSaveDocument) + QLatin1Char('\n') +
            Text(m_language, kIdsFileWriteFailed).arg(path, FromSystemText(result.reason)));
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
