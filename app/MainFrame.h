#pragma once

#include <QMainWindow>
#include <QStringList>

#include "app/CatalogueSession.h"
#include "document/BrenaDoc.h"
#include "document/CatalogueHistory.h"
#include "document/SessionMode.h"
#include "views/list/ListHistory.h"

class QAction;
class QSplitter;

namespace morvalen {

class CSettings;
class CViewCANTree;
class CViewCANList;
class CListPane;
class ProblemsView;

// The close-request argument that saves the catalogue and quits.
inline constexpr qint64 kCloseRequestArgument = 14;

// The main window: menu bar, the tree and the list side by side in a splitter, the window
// placement kept in the profile, the catalogue commands, help, drops and the close request.
class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    // Settles the Vaskrel4 mode first (asking the user when the hardware value leaves it open),
    // then builds the menu, the splitter and both views.
    CMainFrame(CBrenaDoc& doc, CSettings& settings, Language language, QString cataloguePath,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    const SessionMode& Mode() const { return m_mode; }
    CCatalogueSession& Catalogue() { return m_catalogue; }
    CViewCANTree& TreeView() { return *m_tree; }
    CViewCANList& ListView() { return *m_list; }

    // The caption the list view set last; empty until it sets one.
    const QString& LastListTitle() const { return m_lastListTitle; }

    // Restores the placement stored in the profile, shows the window and raises it.
    void ActivateFrame();
    // Stores the window's rectangle and state in the profile.
    void StorePlacement();

    // Reads a catalogue file as the document, then shows it as every opened document is shown:
    // caption "<file> - Morvalen", the views' first update, the stored placement. False when
    // the file could not be read (the message has been shown).
    bool OpenCatalogueFile(const QString& path);
    // Files dropped on the window or handed to the running copy by the desktop.
    void OpenDroppedFiles(const QStringList& files);

    // Ctrl+N, Ctrl+O, Ctrl+S; Ctrl+P prints the shown list, after a preview.
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFilePrint();

    // A second start: restore the window when minimised and raise the open dialog, or the window.
    void BringToFront();
    // Argument 14 closes the document (writing the catalogue) and ends the event loop with 0.
    void OnCloseRequest(qint64 argument);
    // Writes the catalogue file and stores the placement; only the first call acts.
    void CloseDocument();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void CreateMenu();
    void CreateClient();
    void CreateShortcuts();
    void FitTreePane();
    void OnListTitleChanged(const QString& title);
    // Ctrl+Z and Ctrl+Shift+Z (Ctrl+Y): the shown list file's last step.
    void OnUndo();
    void OnRedo();
    // The Edit menu's entries name the step they undo or redo, and are off without one. Undo
    // takes back the latest step, of the shown list file or of the catalogue; redo the step
    // undone last.
    void UpdateUndoActions();
    QString StepName(const EditStep& step) const;
    QString StepName(const CatalogueStep& step) const;
    bool CatalogueStepFirst(bool undo) const;
    void OnOtherPane();
    bool TreeHasFocus() const;
    void OnHelp();
    void OnAbout();

    CBrenaDoc& m_doc;
    CSettings& m_settings;
    SessionMode m_mode;
    CCatalogueSession m_catalogue;
    CatalogueHistory m_catalogueHistory;
    QSplitter* m_splitter = nullptr;
    CViewCANTree* m_tree = nullptr;
    CViewCANList* m_list = nullptr;
    CListPane* m_listPane = nullptr;
    QAction* m_details = nullptr;
    QAction* m_problemsShown = nullptr;
    ProblemsView* m_problems = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QString m_lastListTitle;
    bool m_treeWidthChosen = false;  // stored, or set by the user: never fitted again
    bool m_documentClosed = false;
};

}  // namespace morvalen
