#pragma once

#include <QString>
#include <utility>

#include "document/BrenaDoc.h"
#include "resources/Strings.h"

class QWidget;

namespace morvalen {

// The document's file side: the catalogue file, kept up to date after every change of the
// catalogue or its selection and written at close; the path of the catalogue file the
// document was last read from or written to; and the error messages of both.
//
// The catalogue file is only ever written when it was read as a catalogue or did not exist:
// a file there that could not be read, or that is something else, is never overwritten.
class CCatalogueSession : public CDocumentObserver {
  public:
    // Registers with the document; doc must outlive the session.
    CCatalogueSession(CBrenaDoc& doc, QString cataloguePath, Language language);
    ~CCatalogueSession() override;

    const QString& CataloguePath() const { return m_cataloguePath; }
    // The document's current path; empty for a new document.
    const QString& DocumentPath() const { return m_documentPath; }

    // Clears the catalogue (the tree rebuilds, the list empties); the document has no path
    // afterwards.
    void New();

    // The next reading of the catalogue file reads source instead: the user's catalogue in the
    // folder of an installed program, which the program cannot write, while the catalogue file
    // does not exist yet. The changes go to the catalogue file.
    void TakeOverCatalogue(QString source) { m_takeOverSource = std::move(source); }

    // Reads a catalogue file as the document. A failure, or a file that is not a catalogue,
    // is shown (61697, the path and the reason) and leaves the document and its path as they
    // were; false then. An empty file is a catalogue only as the catalogue file, which may be
    // empty before its first write: any other would wipe the catalogue shown.
    bool Open(const QString& path, QWidget* parent);

    // Writes the catalogue to path; on success path becomes the document's path. A failure is
    // shown (61698, the path and the reason) and leaves the file on disk as it was.
    bool SaveAs(const QString& path, QWidget* parent);

    // Closing: writes the catalogue to the catalogue file, whatever the document's path. Only
    // the first call writes, so every way of ending saves exactly once.
    void Close(QWidget* parent);

    // Every change of the catalogue or of the selection is written to the catalogue file at
    // once, so that a session ended without closing the window loses nothing.
    void OnUpdate(int hint) override;

    // The parent of the message shown when keeping the catalogue file up to date fails.
    void SetMessageParent(QWidget* parent) { m_messageParent = parent; }

    // The default extension of the save dialog, without its dot.
    QString DefaultSuffix() const;

  private:
    QString TemplatePart(int index) const;
    // Whether path names the catalogue file.
    bool IsCatalogueFile(const QString& path) const;
    bool Write(const QString& path, QWidget* parent);
    void KeepCatalogueFileCurrent();
    // 61698 with the path and the reason.
    void ReportWriteFailure(const QString& path, const text::FileResult& result, QWidget* parent) const;

    CBrenaDoc& m_doc;
    QString m_cataloguePath;
    Language m_language;
    QString m_documentPath;
    QString m_takeOverSource;
    QWidget* m_messageParent = nullptr;
    bool m_catalogueFileWritable = false;
    bool m_reportedKeepFailure = false;
    bool m_closed = false;
};

}  // namespace morvalen
