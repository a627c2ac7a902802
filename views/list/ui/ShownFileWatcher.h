#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <string>
#include <vector>

#include "text/FileStamp.h"

namespace morvalen {

// Watches the files whose rows the list shows and reports when one of them has other
// contents on disk than when it was read or last written by the program itself. Changes are
// gathered for a moment, so a tool writing a file in pieces causes one report, and a file
// replaced by renaming (how safe writers save) is watched again. A file whose name Qt cannot
// carry (bytes that are not valid UTF-8) is looked at every second instead.
class CShownFileWatcher : public QObject {
    Q_OBJECT

  public:
    explicit CShownFileWatcher(QObject* parent = nullptr);

    // Watches exactly these files from now on, taking their present state as the shown one.
    // Call it before reading them, so that a change during the read is not missed.
    void Watch(const std::vector<std::string>& paths);

    // The program itself has just written path: its present state is the shown one, and the
    // notice the write causes is no change.
    void NoteOwnWrite(const std::string& path);

    // Looks at the watched files now (the gathering timer does it otherwise).
    void CheckNow();

  signals:
    // A watched file has other contents than the list shows.
    void changed();

  private:
    void OnNotice();
    void WatchAgain();

    QFileSystemWatcher m_watcher;
    QTimer m_gather;
    QTimer m_poll;
    std::vector<std::string> m_paths;
    std::vector<text::FileStamp> m_stamps;  // by position in m_paths
};

}  // namespace morvalen
