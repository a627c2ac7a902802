#pragma once

#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

#include "resources/Strings.h"
#include "views/list/FileProblems.h"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace morvalen {

// The problems view: one line for each problem of the files the list shows, or of every file of
// the catalogue, with its place, severity, message and the text it found. A double click (or
// Return) on a problem of the shown files asks for the row it belongs to; in the whole
// catalogue, for its file and place.
class ProblemsPane : public QWidget {
    Q_OBJECT

  public:
    // At most this many problems are listed at once; a last line tells how many more there are.
    static constexpr std::size_t kListedProblems = 5000;

    explicit ProblemsPane(Language language, QWidget* parent = nullptr);

    // The problems of the files the list shows, rows as the list shows them.
    void SetShownFiles(const std::vector<FileProblems>& files);
    // The problems of every file of the catalogue.
    void SetCatalogue(const std::vector<FileProblems>& files);

    bool ShowsCatalogue() const;
    void SetShowsCatalogue(bool catalogue);
    QTreeWidget& Lines() { return *m_lines; }

  signals:
    // A problem of the shown files that belongs to a row was chosen.
    void rowRequested(std::size_t row);
    // A problem of the whole catalogue was chosen: its file, and its place there.
    void fileRequested(const std::string& path, std::size_t line, std::size_t column);
    // The user switched between the shown files and the whole catalogue.
    void scopeChanged(bool catalogue);

  private:
    void ShowLines();
    void Activate(QTreeWidgetItem* item);

    Language m_language;
    QComboBox* m_scope;
    QTreeWidget* m_lines;
    std::vector<FileProblems> m_shown;
    std::vector<FileProblems> m_catalogue;
};

}  // namespace morvalen
