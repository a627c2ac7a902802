#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#include "resources/ui/QtText.h"

namespace morvalen {
namespace {

constexpr int kConnectTimeoutMs = 2000;
// A line longer than this is no request: the connection is dropped rather than buffered on.
// It holds an "open" line of the longest path a Unix system takes, percent-encoded.
constexpr qsizetype kMaxLineLength = 16384;
// Lines kept before delivery starts; a client that sends more is not a second start.
constexpr qsizetype kMaxPendingLines = 1000;

const QByteArray kRaiseWord = QByteArrayLiteral("raise");
const QByteArray kOpenWord = QByteArrayLiteral("open");
const QByteArray kCloseWord = QByteArrayLiteral("PlixView");
// Kept readable in the line: the separators of a path and what never needs encoding.
const QByteArray kUnencodedInPath = QByteArrayLiteral("/");

QString CurrentUserId() {
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

// The folder of the socket; whether it is private is checked when the socket is claimed.
QString InstanceFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && PrivateFolderProblem(runtime).isEmpty()) {
        return runtime;
    }
    return QDir::tempPath() + QStringLiteral("/morvalen-") + CurrentUserId();
}

// The path of the socket file, also for a plain name, which the socket puts in the temporary folder.
QString SocketPath(const QString& serverName) {
    return QDir::isAbsolutePath(serverName) ? serverName : QDir::tempPath() + QLatin1Char('/') + serverName;
}

// The text after "<word> " when line is such a request.
bool ArgumentOf(const QByteArray& line, const QByteArray& word, QByteArray& argument) {
    if (!line.startsWith(word + ' ')) {
        return false;
    }
    argument = line.mid(word.size() + 1);
    return true;
}

}  // namespace

QString InstanceServerName() {
#ifdef Q_OS_UNIX
    return InstanceFolder() + QStringLiteral("/MorvalenWnd-") + CurrentUserId();
#else
    // Named pipes have no folder; the socket's user access option keeps other users out.
    return QStringLiteral("MorvalenWnd-") + CurrentUserId();
#endif
}

QString PrivateFolderProblem(const QString& folder) {
#ifdef Q_OS_UNIX
    const std::string native = ToPath(folder);
    if (::mkdir(native.c_str(), 0700) != 0 && errno != EEXIST) {
        return folder + QStringLiteral(": ") + FromSystemText(std::strerror(errno));
    }
    // lstat: a link planted under the name must not lead the socket elsewhere.
    struct stat info {};
    if (::lstat(native.c_str(), &info) != 0) {
        return folder + QStringLiteral(": ") + FromSystemText(std::strerror(errno));
    }
    if (!S_ISDIR(info.st_mode)) {
        return folder + QStringLiteral(": not a folder");
    }
    if (info.st_uid != ::getuid()) {
        return folder + QStringLiteral(": belongs to another user");
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return folder + QStringLiteral(": other users have access to it");
    }
#else
    Q_UNUSED(folder);
#endif
    return {};
}

QByteArray RaiseRequest() {
    return kRaiseWord + '\n';
}

QByteArray OpenRequest(const QString& absolutePath) {
    return kOpenWord + ' ' + absolutePath.toUtf8().toPercentEncoding(kUnencodedInPath) + '\n';
}

QByteArray CloseRequest(const QByteArray& argument) {
    return kCloseWord + ' ' + argument + '\n';
}

bool SendInstanceRequest(const QString& serverName, const QByteArray& request) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        return false;
    }
    socket.write(request);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kConnectTimeoutMs)) {
            return false;
        }
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(kConnectTimeoutMs);
    }
    return true;
}

CSingleInstance::CSingleInstance(QString serverName, QObject* parent)
    : QObject(parent), m_serverName(std::move(serverName)) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
}

CSingleInstance::ClaimResult CSingleInstance::Claim() {
    m_problem.clear();
    const QString socketPath = SocketPath(m_serverName);
    if (QDir::isAbsolutePath(m_serverName)) {
        m_problem = PrivateFolderProblem(QFileInfo(socketPath).path());
        if (!m_problem.isEmpty()) {
            return ClaimResult::Unavailable;
        }
    }
    // Two copies started at the same moment must not both find the name free and both listen.
    QLockFile claimLock(socketPath + QStringLiteral(".lock"));
    claimLock.tryLock(kConnectTimeoutMs);

    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    if (probe.waitForConnected(kConnectTimeoutMs)) {
        probe.disconnectFromServer();
        return ClaimResult::OtherCopy;
    }
    // Nobody answers: whatever is left under the name belongs to a copy that has ended.
    QLocalServer::removeServer(m_serverName);
    if (!m_server.listen(m_serverName)) {
        m_problem = socketPath + QStringLiteral(": ") + m_server.errorString();
        return ClaimResult::Unavailable;
    }
    return ClaimResult::Claimed;
}

void CSingleInstance::StartDelivering() {
    m_delivering = true;
    const QByteArrayList pending = std::exchange(m_pending, {});
    for (const QByteArray& line : pending) {
        Deliver(line);
    }
}

void CSingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Every whole line is taken before any is handled: handling one may show a message,
            // and while it is open the sender hangs up and its socket is deleted.
            QByteArrayList lines;
            while (socket->canReadLine()) {
                lines.append(socket->readLine().chopped(1));
            }
            if (socket->bytesAvailable() > kMaxLineLength) {
                socket->abort();
            }
            for (const QByteArray& line : lines) {
                HandleLine(line);
            }
        });
    }
}

void CSingleInstance::HandleLine(const QByteArray& line) {
    if (m_delivering) {
        Deliver(line);
    } else if (m_pending.size() < kMaxPendingLines) {
        m_pending.append(line);
    }
}

void CSingleInstance::Deliver(const QByteArray& line) {
    QByteArray argument;
    if (line == kRaiseWord) {
        emit raiseRequested();
    } else if (ArgumentOf(line, kOpenWord, argument)) {
        // Another process's words: a path of a local file to read, nothing more. A relative path
        // would depend on the sender's folder, a NUL would cut the name short.
        const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(argument));
        if (QDir::isAbsolutePath(path) && !path.contains(QChar::Null)) {
            emit openRequested(QStringList{QDir::cleanPath(path)});
        }
    } else if (ArgumentOf(line, kCloseWord, argument)) {
        bool ok = false;
        const qint64 value = argument.toLongLong(&ok);
        if (ok) {
            emit closeRequested(value);
        }
    }
}

}  // namespace morvalen
