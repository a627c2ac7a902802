#include "views/list/ui/ShownFileWatcher.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "resources/ui/QtText.h"

namespace morvalen {
namespace {

// Long enough for a generator to finish writing a large file, short enough to feel immediate.
constexpr int kGatherMilliseconds = 300;
// How often a file the system's watcher cannot be given is looked at.
constexpr int kPollMilliseconds = 1000;

// Qt turns names into text and back; bytes that are not valid UTF-8 do not survive that.
bool QtCarriesName(const std::string& path) {
    return ToPath(FromPath(path)) == path;
}

}  // namespace

CShownFileWatcher::CShownFileWatcher(QObject* parent) : QObject(parent) {
    m_gather.setSingleShot(true);
    m_gather.setInterval(kGatherMilliseconds);
    connect(&m_gather, &QTimer::timeout, this, &CShownFileWatcher::CheckNow);
    m_poll.setInterval(kPollMilliseconds);
    connect(&m_poll, &QTimer::timeout, this, &CShownFileWatcher::CheckNow);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &CShownFileWatcher::OnNotice);
    // A file deleted and written anew is seen through its folder.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &CShownFileWatcher::OnNotice);
}

void CShownFileWatcher::Watch(const std::vector<std::string>& paths) {
    m_gather.stop();
    const QStringList files = m_watcher.files();
    const QStringList folders = m_watcher.directories();
    if (!files.isEmpty())
        m_watcher.removePaths(files);
    if (!folders.isEmpty())
        m_watcher.removePaths(folders);
    m_paths = paths;
    m_stamps.clear();
    for (const std::string& path : m_paths)
        m_stamps.push_back(text::StampOf(path));
    if (std::all_of(m_paths.begin(), m_paths.end(), QtCarriesName))
        m_poll.stop();
    else
        m_poll.start();
    WatchAgain();
}

void CShownFileWatcher::NoteOwnWrite(const std::string& path) {
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        if (m_paths[i] == path)
            m_stamps[i] = text::StampOf(path);
    }
    WatchAgain();
}

void CShownFileWatcher::OnNotice() {
    m_gather.start();
}

void CShownFileWatcher::CheckNow() {
    m_gather.stop();
    WatchAgain();
    bool differs = false;
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        const text::FileStamp now = text::StampOf(m_paths[i]);
        if (now != m_stamps[i]) {
            m_stamps[i] = now;
            differs = true;
        }
    }
    if (differs)
        emit changed();
}

// A file replaced by renaming is no longer the watched one; its folder is watched as well.
void CShownFileWatcher::WatchAgain() {
    QStringList files;
    QStringList folders;
    for (const std::string& path : m_paths) {
        const QString file = FromPath(path);
        const QFileInfo info(file);
        if (info.exists() && !m_watcher.files().contains(file) && !files.contains(file))
            files.append(file);
        const QString folder = info.absolutePath();
        if (QFileInfo::exists(folder) && !m_watcher.directories().contains(folder) &&
            !folders.contains(folder))
            folders.append(folder);
    }
    if (!files.isEmpty())
        m_watcher.addPaths(files);
    if (!folders.isEmpty())
        m_watcher.addPaths(folders);
}

}  // namespace morvalen
