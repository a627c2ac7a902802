#include "app/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QSplitter>
#include <QUrl>
#include <algorithm>

#include "app/AboutBox.h"
#include "app/CatalogueDialogs.h"
#include "app/ListExportCommand.h"
#include "app/ListPrinter.h"
#include "app/OptionsMenu.h"
#include "app/ProblemsView.h"
#include "app/Settings.h"
#include "app/Vaskrel4Decision.h"
#include "app/WindowPlacement.h"
#include "document/CatalogueCommands.h"
#include "resources/ui/GroupedNumber.h"
#include "resources/ui/QtText.h"
#include "resources/ui/Texts.h"
#include "resources/ui/UserMessages.h"
#include "views/list/ui/CompareDialog.h"
#include "views/list/ui/ListEditCommands.h"
#include "views/list/ui/ListPane.h"
#include "views/list/ui/ViewCANList.h"
#include "views/tree/ui/ViewCANTree.h"

namespace morvalen {
namespace {

constexpr int kTreePaneWidth = 150;
constexpr int kListPaneWidth = 100;
// A tree fitted to its file names stays within these bounds.
constexpr int kFittedTreeMaxWidth = 400;

QStringList LocalFiles(const QMimeData* mime) {
    QStringList files;
    if (mime != nullptr && mime->hasUrls()) {
        for (const QUrl& url : mime->urls()) {
            if (url.isLocalFile()) {
                files.append(url.toLocalFile());
            }
        }
    }
    return files;
}

// The save dialog for a catalogue file; empty when the user cancels.
}  // namespace

CMainFrame::CMainFrame(CBrenaDoc& doc, CSettings& settings, Language language, QString cataloguePath,
                       QWidget* parent)
    : QMainWindow(parent),
      m_doc(doc),
      m_settings(settings),
      m_mode{language,
             DecideVaskrel4Mode(settings, [language] { return AskIsVaskrel4System(language, nullptr); })},
      m_catalogue(doc, std::move(cataloguePath), language),
      m_catalogueHistory(doc) {
    m_catalogue.SetMessageParent(this);
    setWindowTitle(Text(language, kIdsAppName));
    setAcceptDrops(true);
    CreateMenu();
    CreateClient();
    CreateShortcuts();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::CreateMenu() {
    const Language language = m_mode.language;
    // The window holds the items too, so their keys work wherever the focus is and whether
    // the menu bar is shown or not; each key belongs to one action and fires once.
    auto add = [this, language](QMenu* menu, int textId, const QKeySequence& keys, auto handler) {
        QAction* action = menu->addAction(Text(language, textId));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    QMenu* file = menuBar()->addMenu(Text(language, kIdsMenuFilePopup));
    add(file, kIdsMenuFileNew, QKeySequence(Qt::CTRL | Qt::Key_N), &CMainFrame::OnFileNew);
    add(file, kIdsMenuFileOpen, QKeySequence(Qt::CTRL | Qt::Key_O), &CMainFrame::OnFileOpen);
    add(file, kIdsMenuFileSave, QKeySequence(Qt::CTRL | Qt::Key_S), &CMainFrame::OnFileSave);
    add(file, kIdsMenuFileSaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] {
        const QString path = ChooseCatalogueToSave(this, m_mode.language, m_catalogue.CataloguePath(),
                                                   m_catalogue.DefaultSuffix());
        if (!path.isEmpty()) {
            m_catalogue.SaveAs(path, this);
        }
    });
    file->addSeparator();
    add(file, kIdsMenuAddFiles, QKeySequence(), [this] {
        // The chosen files take the way of files dropped on the window.
        OpenDroppedFiles(ChooseFilesToAdd(this, m_mode.language, AddFilesStartFolder(m_doc)));
    });
    file->addSeparator();
    add(file, kIdsMenuExportList, QKeySequence(),
        [this] { ExportShownList(this, ListView(), m_mode.language); });
    add(file, kIdsMenuFilePrint, QKeySequence(Qt::CTRL | Qt::Key_P), &CMainFrame::OnFilePrint);
    file->addSeparator();
    add(file, kIdsMenuFileExit, QKeySequence(QKeySequence::Quit), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(Text(language, kIdsMenuEditPopup));
    m_undo = edit->addAction(Text(language, kIdsMenuUndo), this, &CMainFrame::OnUndo);
    m_undo->setShortcut(QKeySequence::Undo);
    m_redo = edit->addAction(Text(language, kIdsMenuRedo), this, &CMainFrame::OnRedo);
    m_redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {m_undo, m_redo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }

    QMenu* view = menuBar()->addMenu(Text(language, kIdsMenuViewPopup));
    m_details = view->addAction(Text(language, kIdsMenuDetailPane));
    m_details->setCheckable(true);
    m_details->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    m_details->setShortcutContext(Qt::WindowShortcut);
    addAction(m_details);
    m_problemsShown = view->addAction(Text(language, kIdsMenuProblemsPane));
    m_problemsShown->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    m_problemsShown->setShortcutContext(Qt::WindowShortcut);
    addAction(m_problemsShown);

    AddOptionsMenu(*this, m_settings, language);

    QMenu* help = menuBar()->addMenu(Text(language, kIdsMenuHelpPopup));
    add(help, kIdsMenuHelpPage, QKeySequence(Qt::Key_F1), &CMainFrame::OnHelp);
    help->addSeparator();
    help->addAction(Text(language, kIdsMenuAbout), this, &CMainFrame::OnAbout);
}

void CMainFrame::CreateClient() {
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    // The tree is created and registered with the document before the list, so it hears
    // every update first.
    m_tree = new CViewCANTree(m_doc, m_mode, m_splitter);
    m_doc.AddObserver(m_tree);
    connect(m_tree, &CViewCANTree::compareRequested, this, [this](const ComparePair& pair) {
        ShowComparison(this, pair.category, pair.before, pair.clusterBefore, pair.after, pair.clusterAfter,
                       m_mode);
    });
    auto* listPane = new CListPane(m_doc, m_settings.Profile(), m_mode, m_splitter);
    m_listPane = listPane;
    m_list = &listPane->List();
    m_list->SetEmptyHint(Text(m_mode.language, kIdsEmptyListHint));
    m_details->setChecked(listPane->DetailsShown());
    connect(m_details, &QAction::toggled, listPane, &CListPane::SetDetailsShown);
    // The editing commands hook themselves to the list's context menu; the frame owns them.
    new ListEditCommands(*m_list, m_mode, this);
    connect(m_list, &CViewCANList::historyChanged, this, &CMainFrame::UpdateUndoActions);
    m_catalogueHistory.SetChanged([this] { UpdateUndoActions(); });
    UpdateUndoActions();
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(listPane);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    const int storedTreeWidth = ReadTreePaneWidth(m_settings.Profile());
    m_treeWidthChosen = storedTreeWidth > 0;
    m_splitter->setSizes({m_treeWidthChosen ? storedTreeWidth : kTreePaneWidth, kListPaneWidth});
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { m_treeWidthChosen = true; });
    auto* problemsHost = new QSplitter(Qt::Vertical, this);
    problemsHost->setChildrenCollapsible(false);
    problemsHost->addWidget(m_splitter);
    m_problems = new ProblemsView(m_doc, m_settings.Profile(), m_mode, *m_tree, *listPane, *problemsHost,
                                  *m_problemsShown, this);
    setCentralWidget(problemsHost);
    connect(m_list, &CViewCANList::titleChanged, this, &CMainFrame::OnListTitleChanged);
}

void CMainFrame::CreateShortcuts() {
    struct Binding {
        QKeySequence keys;
        void (CMainFrame::*handler)();
    };
    // Copy, cut and paste are left to the views: the frame binds none of them. The catalogue
    // commands, undo, redo and help have their keys on their menu items.
    const Binding bindings[] = {
        {QKeySequence(Qt::Key_F6), &CMainFrame::OnOtherPane},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), &CMainFrame::OnOtherPane},
    };
    for (const Binding& binding : bindings) {
        auto* action = new QAction(this);
        action->setShortcut(binding.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, binding.handler);
        addAction(action);
    }
}

void CMainFrame::ActivateFrame() {
    ApplyWindowPlacement(*this, ReadWindowPlacement(m_settings.Profile()));
    FitTreePane();
    // A catalogue handed over while a dialog is open must not bury the dialog under the window.
    if (QWidget* dialog = QApplication::activeModalWidget(); dialog != nullptr && dialog != this) {
        dialog->raise();
        dialog->activateWindow();
    }
}

void CMainFrame::StorePlacement() {
    WriteWindowPlacement(m_settings.Profile(), CaptureWindowPlacement(*this));
    WriteTreePaneWidth(m_settings.Profile(), m_splitter->sizes().constFirst());
    m_listPane->SaveLayout();
    m_problems->SaveLayout();
}

// Until the user sets the tree's width, the tree is as wide as its file names need.
void CMainFrame::FitTreePane() {
    if (m_treeWidthChosen)
        return;
    const int wanted =
        m_tree->LabelsWidth() + 2 * m_tree->frameWidth() + m_tree->verticalScrollBar()->sizeHint().width();
    const int tree = std::clamp(wanted, kTreePaneWidth, kFittedTreeMaxWidth);
    const int total = m_splitter->width() - m_splitter->handleWidth();
    m_splitter->setSizes({tree, std::max(total - tree, kListPaneWidth)});
}

bool CMainFrame::OpenCatalogueFile(const QString& path) {
    if (!m_catalogue.Open(path, this)) {
        return false;
    }
    // The tree has rebuilt itself on the document's update; the caption names the catalogue
    // ("<file> - Morvalen") and the window goes back to its stored placement.
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" - ") + Text(m_mode.language, kIdsAppName));
    ActivateFrame();
    return true;
}

void CMainFrame::OnFileNew() {
    // One key press must not throw away the user's list of files unasked.
    if (!m_doc.HoldsNoFiles() && !UserMessages().Question(this, Text(m_mode.language, kIdsAppName),
                                                          Text(m_mode.language, kIdsNewCatalogueQuestion))) {
        return;
    }
    m_catalogue.New();
    setWindowTitle(Text(m_mode.language, kIdsAppName));
    ActivateFrame();
}

void CMainFrame::OnFileOpen() {
    const QString path = ChooseCatalogueToOpen(this, m_mode.language, m_catalogue.CataloguePath());
    if (!path.isEmpty()) {
        OpenCatalogueFile(path);
    }
}

void CMainFrame::OnFileSave() {
    QString path = m_catalogue.DocumentPath();
    if (path.isEmpty()) {
        path = ChooseCatalogueToSave(this, m_mode.language, m_catalogue.CataloguePath(),
                                     m_catalogue.DefaultSuffix());
        if (path.isEmpty()) {
            return;
        }
    }
    m_catalogue.SaveAs(path, this);
}

void CMainFrame::OnFilePrint() {
    // Whichever pane has the focus, what is worth paper is the list on the right.
    PrintListWithPreview(*m_list, m_lastListTitle.isEmpty() ? windowTitle() : m_lastListTitle, this);
}

void CMainFrame::BringToFront() {
    if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    show();
    QWidget* target = QApplication::activeModalWidget();
    if (target == nullptr) {
        target = this;
    }
    target->raise();
    target->activateWindow();
}

void CMainFrame::OnCloseRequest(qint64 argument) {
    if (argument != kCloseRequestArgument) {
        return;
    }
    close();
    QCoreApplication::exit(0);
}

void CMainFrame::CloseDocument() {
    if (m_documentClosed) {
        return;
    }
    m_documentClosed = true;
    m_catalogue.Close(this);
    StorePlacement();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    CloseDocument();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    event->acceptProposedAction();
    activateWindow();
    OpenDroppedFiles(files);
}

void CMainFrame::OpenDroppedFiles(const QStringList& files) {
    // Files of the four kinds join the catalogue as the add commands would add them; anything
    // else is opened as a catalogue, which refuses what is not one.
    std::string lastAdded;
    for (const QString& file : files) {
        const std::string path = ToPath(file);
        if (const std::optional<Category> category = CategoryByExtension(path)) {
            AddExistingFiles(m_doc, *category, {path});
            lastAdded = path;
        } else {
            OpenCatalogueFile(file);
        }
    }
    // The new file names may need a wider tree, unless the user set its width.
    FitTreePane();
    // A file is added to be looked at: the last one shows its list at once.
    if (!lastAdded.empty())
        m_tree->SelectFile(lastAdded);
}

bool CMainFrame::CatalogueStepFirst(bool undo) const {
    const ListSession& session = m_list->Session();
    const EditStep* list = undo ? session.NextUndo() : session.NextRedo();
    const CatalogueStep* catalogue = undo ? m_catalogueHistory.NextUndo() : m_catalogueHistory.NextRedo();
    if (catalogue == nullptr)
        return false;
    if (list == nullptr)
        return true;
    return undo ? catalogue->order > list->order : catalogue->order < list->order;
}

void CMainFrame::OnUndo() {
    if (CatalogueStepFirst(true))
        m_catalogueHistory.Undo();
    else
        m_list->Undo();
}

void CMainFrame::OnRedo() {
    if (CatalogueStepFirst(false))
        m_catalogueHistory.Redo();
    else
        m_list->Redo();
}

QString CMainFrame::StepName(const CatalogueStep& step) const {
    switch (step.kind) {
        case CatalogueChange::RemoveFile:
            return Text(m_mode.language, kIdsStepRemoveFile).arg(FromPath(step.fileName));
        case CatalogueChange::NewCatalogue:
            return Text(m_mode.language, kIdsStepNewCatalogue);
    }
    return {};
}

QString CMainFrame::StepName(const EditStep& step) const {
    const Language language = m_mode.language;
    switch (step.kind) {
        case EditKind::Edit:
            return Text(language, kIdsStepEditRow);
        case EditKind::Delete:
            return step.rowCount == 1
                       ? Text(language, kIdsStepDeleteRow)
                       : Text(language, kIdsStepDeleteRows).arg(GroupedNumber(language, step.rowCount));
        case EditKind::New:
            return Text(language, kIdsStepNewRow);
        case EditKind::Copy:
            return Text(language, kIdsStepCopyRow);
    }
    return {};
}

void CMainFrame::UpdateUndoActions() {
    const auto show = [this](QAction* action, bool undo) {
        const EditStep* list = undo ? m_list->Session().NextUndo() : m_list->Session().NextRedo();
        const CatalogueStep* catalogue = undo ? m_catalogueHistory.NextUndo() : m_catalogueHistory.NextRedo();
        const QString step = CatalogueStepFirst(undo) ? StepName(*catalogue)
                             : list != nullptr        ? StepName(*list)
                                                      : QString();
        action->setEnabled(!step.isEmpty());
        action->setText(step.isEmpty() ? Text(m_mode.language, undo ? kIdsMenuUndo : kIdsMenuRedo)
                                       : Text(m_mode.language, undo ? kIdsUndoStep : kIdsRedoStep).arg(step));
    };
    show(m_undo, true);
    show(m_redo, false);
}

void CMainFrame::OnListTitleChanged(const QString& title) {
    setWindowTitle(title);
    m_lastListTitle = title;
}

void CMainFrame::OnOtherPane() {
    // With two panes, next and previous both lead to the other one.
    QWidget* other = TreeHasFocus() ? static_cast<QWidget*>(m_list) : static_cast<QWidget*>(m_tree);
    other->setFocus(Qt::OtherFocusReason);
}

bool CMainFrame::TreeHasFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == m_tree || m_tree->isAncestorOf(focus));
}

void CMainFrame::OnHelp() {
    const QString page =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + Text(m_mode.language, kIdsHelpPage);
    // Pressing F1 must never end in silence: a missing page or a desktop without a program for
    // web pages is said.
    const auto tell = [this, page](int textId) {
        UserMessages().Warning(this, Text(m_mode.language, kIdsAppName),
                               Text(m_mode.language, textId).arg(QDir::toNativeSeparators(page)));
    };
    if (!QFileInfo::exists(page)) {
        tell(kIdsHelpPageMissing);
        return;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt only starts xdg-open here and calls that success; its exit code tells whether a
    // program took the page.
    auto* opener = new QProcess(this);
    connect(opener, &QProcess::finished, this, [opener, tell](int code, QProcess::ExitStatus status) {
        opener->deleteLater();
        if (status != QProcess::NormalExit || code != 0) {
            tell(kIdsHelpPageNotShown);
        }
    });
    connect(opener, &QProcess::errorOccurred, this, [opener, tell](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            opener->deleteLater();
            tell(kIdsHelpPageNotShown);
        }
    });
    opener->start(QStringLiteral("xdg-open"), {QUrl::fromLocalFile(page).toString()});
#else
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page))) {
        tell(kIdsHelpPageNotShown);
    }
#endif
}

void CMainFrame::OnAbout() {
    CAboutBox about(m_mode.language, this);
    about.exec();
}

}  // namespace morvalen
