#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

namespace morvalen {

// Request protocol on the per-user local socket: a client connects and writes ASCII lines,
// each ending in LF, then disconnects; there is no reply and unknown lines are ignored.
//   "raise"          a second start: bring the running copy to the front
//   "PlixView <n>"   n in decimal: 14 asks the running copy to save its catalogue and quit

// The local socket name of the current user's running copy.
QString InstanceServerName();

// The request lines, LF included.
QByteArray RaiseRequest();
QByteArray CloseRequest(const QByteArray& argument);

// Delivers one request line to the running copy; false when no copy answers.
bool SendInstanceRequest(const QString& serverName, const QByteArray& request);

// The running copy's end of the socket: claims the name and turns request lines into signals.
class CSingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit CSingleInstance(QString serverName, QObject* parent = nullptr);

    // True when no other copy answers on the name: this copy then listens on it, accessible to
    // the same user only. False when another copy runs; the caller ends without a window.
    bool Claim();

  signals:
    void raiseRequested();
    void closeRequested(qint64 argument);

  private:
    void OnNewConnection();
    void HandleLine(const QByteArray& line);

    QString m_serverName;
    QLocalServer m_server;
};

}  // namespace morvalen
