#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

namespace morvalen {

// Request protocol on the per-user local socket: a client connects and writes ASCII lines,
// each ending in LF, then disconnects; there is no reply and unknown lines are ignored.
//   "raise"          a second start: bring the running copy to the front
//   "open <path>"    a second start with files: add them to the catalogue and show them; the
//                    absolute path is UTF-8, percent-encoded, so a LF or blank in a name is safe
//   "PlixView <n>"   n in decimal: 14 asks the running copy to save its catalogue and quit

// The local socket name of the current user's running copy. On Unix a path inside the user's
// runtime folder ($XDG_RUNTIME_DIR when only the user can enter it, else a 0700 folder of the
// user's own below the temporary folder), never a name in a folder other users can write to.
QString InstanceServerName();

// Empty when folder exists (or was made, mode 0700) as a directory of the current user that no
// one else can enter; otherwise why it cannot hold the socket.
QString PrivateFolderProblem(const QString& folder);

// The request lines, LF included.
QByteArray RaiseRequest();
QByteArray OpenRequest(const QString& absolutePath);
QByteArray CloseRequest(const QByteArray& argument);

// Delivers request lines to the running copy; false when no copy answers or they could not
// all be written.
bool SendInstanceRequest(const QString& serverName, const QByteArray& request);

// The running copy's end of the socket: claims the name and turns request lines into signals.
// Lines that arrive before StartDelivering (while the first start still asks its question,
// say) are kept and delivered then, in order.
class CSingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit CSingleInstance(QString serverName, QObject* parent = nullptr);

    enum class ClaimResult {
        Claimed,      // no other copy answered; this copy listens, for the same user only
        OtherCopy,    // another copy answers on the name
        Unavailable,  // nobody answers but the name cannot be listened on: see Problem()
    };
    ClaimResult Claim();

    // Why the last Claim gave Unavailable.
    const QString& Problem() const { return m_problem; }

    // Delivers the lines kept so far, then every later one as it comes.
    void StartDelivering();

  signals:
    void raiseRequested();
    void openRequested(const QStringList& paths);
    void closeRequested(qint64 argument);

  private:
    void OnNewConnection();
    void HandleLine(const QByteArray& line);
    void Deliver(const QByteArray& line);

    QString m_serverName;
    QLocalServer m_server;
    QString m_problem;
    bool m_delivering = false;
    QByteArrayList m_pending;
};

}  // namespace morvalen
