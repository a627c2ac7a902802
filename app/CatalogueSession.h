#pragma once

#include <QString>

#include "document/BrenaDoc.h"
#include "resources/Strings.h"

class QWidget;

namespace morvalen {

// The document's file side: the catalogue file written at close, the path of the catalogue
// file the document was last read from or written to, and the error messages of both.
class CCatalogueSession {
  public:
    CCatalogueSession(CBrenaDoc& doc, QString cataloguePath, Language language);

    const QString& CataloguePath() const { return m_cataloguePath; }
    // The document's current path; empty for a new document.
    const QString& DocumentPath() const { return m_documentPath; }

    // Clears the catalogue; the document has no path afterwards.
    void New();

    // Reads a catalogue file as the document. A failure is shown (61697, the path and the
    // reason) and leaves the document's path as it was; false then.
    bool Open(const QString& path, QWidget* parent);

    // Writes the catalogue to path; on success path becomes the document's path. A failure is
    // shown (61698, the path and the reason) and leaves the file on disk as it was.
    bool SaveAs(const QString& path, QWidget* parent);

    // Closing: writes the catalogue to the catalogue file, whatever the document's path. Only
    // the first call writes, so every way of ending saves exactly once.
    void Close(QWidget* parent);

    // The file type filter of the open and save dialogs, "Dateityp Morvalen (*.kdx)".
    QString FileFilter() const;
    // The default extension of the save dialog, without its dot.
    QString DefaultSuffix() const;

  private:
    QString TemplatePart(int index) const;

    CBrenaDoc& m_doc;
    QString m_cataloguePath;
    Language m_language;
    QString m_documentPath;
    bool m_closed = false;
};

}  // namespace morvalen
