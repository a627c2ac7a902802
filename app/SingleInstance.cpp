#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace morvalen {
namespace {

constexpr int kConnectTimeoutMs = 2000;
// A line longer than this is no request: the connection is dropped rather than buffered on.
constexpr qsizetype kMaxLineLength = 256;

const QByteArray kRaiseWord = QByteArrayLiteral("raise");
const QByteArray kCloseWord = QByteArrayLiteral("PlixView");

QString CurrentUserId() {
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

}  // namespace

QString InstanceServerName() {
    return QStringLiteral("MorvalenWnd-") + CurrentUserId();
}

QByteArray RaiseRequest() {
    return kRaiseWord + '\n';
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
    const bool written = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(kConnectTimeoutMs);
    }
    return written;
}

CSingleInstance::CSingleInstance(QString serverName, QObject* parent)
    : QObject(parent), m_serverName(std::move(serverName)) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
}

bool CSingleInstance::Claim() {
    // Two copies started at the same moment must not both find the name free and both listen.
    QLockFile claimLock(QDir::tempPath() + QLatin1Char('/') + m_serverName + QStringLiteral(".lock"));
    claimLock.tryLock(kConnectTimeoutMs);

    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    if (probe.waitForConnected(kConnectTimeoutMs)) {
        probe.disconnectFromServer();
        return false;
    }
    // Nobody answers: whatever is left under the name belongs to a copy that has ended.
    QLocalServer::removeServer(m_serverName);
    return m_server.listen(m_serverName);
}

void CSingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                HandleLine(socket->readLine().chopped(1));
            }
            if (socket->bytesAvailable() > kMaxLineLength) {
                socket->abort();
            }
        });
    }
}

void CSingleInstance::HandleLine(const QByteArray& line) {
    if (line == kRaiseWord) {
        emit raiseRequested();
        return;
    }
    if (line.startsWith(kCloseWord + ' ')) {
        bool ok = false;
        const qint64 argument = line.mid(kCloseWord.size() + 1).toLongLong(&ok);
        if (ok) {
            emit closeRequested(argument);
        }
    }
}

}  // namespace morvalen
