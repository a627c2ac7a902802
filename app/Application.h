#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "app/Settings.h"
#include "document/BrenaDoc.h"
#include "resources/Strings.h"

namespace morvalen {

class CMainFrame;
class CSingleInstance;

// What start-up takes from its surroundings; the defaults are those of a real start.
struct StartupOptions {
    QStringList arguments;  // command-line arguments after the program name
    QString cataloguePath;  // empty: LocateCatalogueFile for the executable's folder, with its takeOverFrom
    QString takeOverFrom;   // with cataloguePath: read at start while cataloguePath does not exist
    QString serverName;     // empty: InstanceServerName()
};

// Where the catalogue is kept, and where start-up reads it the first time.
struct CatalogueLocation {
    QString path;          // the catalogue file: read at start, kept current, written at close
    QString takeOverFrom;  // the user's catalogue read at start instead, while path does not exist
};

// "Morvalen.ini" in programFolder, or in configFolder (made when missing) when programFolder
// cannot be written (an installed program). A catalogue in that unwritable programFolder is the
// user's: it is taken over as long as configFolder holds none.
CatalogueLocation LocateCatalogueFile(const QString& programFolder, bool programFolderWritable,
                                      const QString& configFolder);

// The start-up sequence and the objects that live as long as the program runs.
class CApplication {
  public:
    explicit CApplication(StartupOptions options);
    ~CApplication();

    enum class StartResult {
        Running,    // the main window is shown: run the event loop
        OtherCopy,  // another copy runs and took the start (to the front, with the files to open)
        Failed,     // the command-line file could not be read (the message has been shown)
    };

    // Runs start-up on the existing QApplication: language, single-instance check, main frame
    // (Vaskrel4 decision, views), command-line catalogue file, showing the window, the
    // catalogue file, then the command-line files of the catalogue's kinds. A start that finds
    // no working single-instance socket goes on with a window and says why.
    StartResult Start();

    Language UiLanguage() const { return m_language; }
    CBrenaDoc& Document() { return m_doc; }
    CMainFrame* Frame() { return m_frame.get(); }

  private:
    // Claims the single-instance socket, or hands this start to the copy holding it: true then.
    // Fills m_instanceProblem when neither works.
    bool HandOverToRunningCopy();

    StartupOptions m_options;
    Language m_language = Language::German;
    CSettings m_settings;
    CBrenaDoc m_doc;
    std::unique_ptr<CSingleInstance> m_instance;
    QString m_instanceProblem;
    std::unique_ptr<CMainFrame> m_frame;
};

// What a second start asks of the running copy: come to the front, then add and show the
// command-line files (made absolute here, where they were named).
QByteArray HandOverRequest(const QStringList& arguments);

// The whole program after the headless commands: QApplication, start-up, event loop. Exit
// code 0 also for a second copy; 1 when the command-line file could not be read.
int RunApplication(int argc, char** argv);

// "--close-request [ARG]": asks the running copy to save its catalogue and quit (ARG 14, the
// default) or sends another argument, which it ignores. Exit code 0 when a copy received it,
// 1 when none runs.
int RunCloseRequestCommand(int argc, char** argv);

}  // namespace morvalen
