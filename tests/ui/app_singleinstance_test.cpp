// The single-instance socket: claiming the name, refusing a second copy, the request lines, the
// lines kept until delivery starts, and the private folder the socket lives in.
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/SingleInstance.h"

using namespace morvalen;

namespace {

// A fresh name for each use, so no slot claims a name that another slot or an earlier run still
// holds.
QString UniqueServerName() {
    return QStringLiteral("MorvalenTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Writes raw bytes as a client would and waits until the server has read them.
void SendRaw(const QString& serverName, const QByteArray& bytes) {
    // Returns once the bytes have left the client; the server reads them later, so callers follow
    // up with a raise on a new connection and wait for it before checking.
    QLocalSocket socket;
    socket.connectToServer(serverName);
    QVERIFY(socket.waitForConnected(2000));
    socket.write(bytes);
    QVERIFY(socket.waitForBytesWritten(2000));
    socket.disconnectFromServer();
}

// Every request the instance delivers, in order, as "raise", "open <path>" or "close <n>".
QStringList* RecordRequests(CSingleInstance& instance, QObject* context) {
    // The list lives on the heap and is deleted when context is destroyed, so the returned pointer
    // is valid only as long as context; each slot keeps a local QObject for that.
    auto* log = new QStringList;
    QObject::connect(context, &QObject::destroyed, [log] { delete log; });
    // Each connection uses context as receiver, so all three are dropped together with it and no
    // lambda runs after the list is deleted.
    QObject::connect(&instance, &CSingleInstance::raiseRequested, context,
                     [log] { log->append(QStringLiteral("raise")); });
    // One openRequested call can carry several paths; each becomes its own "open <path>" entry,
    // keeping the log in delivery order.
    QObject::connect(&instance, &CSingleInstance::openRequested, context, [log](const QStringList& paths) {
        for (const QString& path : paths) {
            log->append(QStringLiteral("open ") + path);
        }
    });
    QObject::connect(&instance, &CSingleInstance::closeRequested, context,
                     [log](qint64 argument) { log->append(QStringLiteral("close %1").arg(argument)); });
    return log;
}

#ifdef Q_OS_UNIX
// A new folder with exactly mode, whatever the umask.
bool MakeFolder(const QString& path, unsigned mode) {
    // mkdir applies the umask, so chmod afterwards sets the exact bits; it fails when the path
    // already exists.
    return QDir().mkdir(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// lstat does not follow a symbolic link; only the permission bits are kept, e.g. 0700, and -1
// means the path does not exist.
int ModeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? static_cast<int>(info.st_mode & 0777)
                                                                    : -1;
}
#endif

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

  private slots:
    // Every request is one text line ending in a line feed; blanks in a path are percent-encoded,
    // so "/a b/c.dbc" becomes "/a%20b/c.dbc".
    void requestLines() {
        QCOMPARE(RaiseRequest(), QByteArray("raise\n"));
        QCOMPARE(CloseRequest("14"), QByteArray("PlixView 14\n"));
        QCOMPARE(OpenRequest(QStringLiteral("/a b/c.dbc")), QByteArray("open /a%20b/c.dbc\n"));
        QVERIFY(QFileInfo(InstanceServerName()).fileName().startsWith(QStringLiteral("MorvalenWnd-")));
    }

    void secondCopyIsRefused() {
        const QString name = UniqueServerName();
        CSingleInstance first(name);
        // Claimed means this object now listens; StartDelivering lets lines reach the signals, and
        // before it they are held, as requestsBeforeDeliveryAreKeptInOrder shows.
        QCOMPARE(first.Claim(), CSingleInstance::ClaimResult::Claimed);
        first.StartDelivering();
        QSignalSpy raised(&first, &CSingleInstance::raiseRequested);

        CSingleInstance second(name);
        // A second object on the same name gets OtherCopy rather than taking the socket over, and
        // a raise sent to that name still reaches the first.
        QCOMPARE(second.Claim(), CSingleInstance::ClaimResult::OtherCopy);
        QVERIFY(SendInstanceRequest(name, RaiseRequest()));
        QTRY_COMPARE(raised.count(), 1);
    }

    void nameIsFreeAgainAfterTheFirstEnds() {
        const QString name = UniqueServerName();
        {
            CSingleInstance first(name);
            // Destroying the first releases the name, so the next claim succeeds instead of
            // reading a leftover socket as another copy.
            QCOMPARE(first.Claim(), CSingleInstance::ClaimResult::Claimed);
        }
        CSingleInstance next(name);
        QCOMPARE(next.Claim(), CSingleInstance::ClaimResult::Claimed);
    }

    // With no listener the send returns false; this is the case the process test sees when a close
    // request ends with 1.
    void noRunningCopy() { QVERIFY(!SendInstanceRequest(UniqueServerName(), RaiseRequest())); }

    // Only "PlixView", a blank, a decimal number and a line feed produce a close: a line that has
    // no line feed when the sender disconnects is dropped, an unknown line is skipped while the
    // next one is still read, and 100000 bytes without any line feed produce nothing.
    void closeRequests_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<qint64>>("arguments");
        QTest::addColumn<int>("raises");
        QTest::newRow("14") << QByteArray("PlixView 14\n") << QList<qint64>{14} << 0;
        QTest::newRow("13 is passed on as well") << QByteArray("PlixView 13\n") << QList<qint64>{13} << 0;
        QTest::newRow("two lines in one write")
            << QByteArray("raise\nPlixView 14\n") << QList<qint64>{14} << 1;
        QTest::newRow("no argument") << QByteArray("PlixView\n") << QList<qint64>{} << 0;
        QTest::newRow("not a number") << QByteArray("PlixView vierzehn\n") << QList<qint64>{} << 0;
        QTest::newRow("other case") << QByteArray("plixview 14\n") << QList<qint64>{} << 0;
        QTest::newRow("no line end") << QByteArray("PlixView 14") << QList<qint64>{} << 0;
        QTest::newRow("unknown line first") << QByteArray("hello\nPlixView 14\n") << QList<qint64>{14} << 0;
        QTest::newRow("overlong garbage") << QByteArray(100000, 'x') << QList<qint64>{} << 0;
    }

    void closeRequests() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<qint64>, arguments);
        QFETCH(int, raises);

        const QString name = UniqueServerName();
        CSingleInstance instance(name);
        QCOMPARE(instance.Claim(), CSingleInstance::ClaimResult::Claimed);
        instance.StartDelivering();
        // Both spies are made after StartDelivering but before anything is sent, so they see every
        // signal of this slot.
        QSignalSpy closed(&instance, &CSingleInstance::closeRequested);
        QSignalSpy raised(&instance, &CSingleInstance::raiseRequested);
        SendRaw(name, bytes);
        // A raise sent afterwards on a new connection marks the point where the first is done.
        QVERIFY(SendInstanceRequest(name, RaiseRequest()));
        // The row's own raise lines plus the marker raise, e.g. 2 for "two lines in one write".
        QTRY_COMPARE(raised.count(), raises + 1);

        QList<qint64> received;
        // Each spied call is the list of the signal's arguments; the first is the qint64 handed to
        // closeRequested.
        for (const QList<QVariant>& call : closed) {
            received.append(call.at(0).toLongLong());
        }
        QCOMPARE(received, arguments);
    }

    void openRequestCarriesAnyName_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << QStringLiteral("/data/can/Body.dbc");
        // Names with a line feed, a percent sign, blanks or non-ASCII letters, and one that spells
        // out other requests, must travel inside a single line and arrive unchanged.
        QTest::newRow("line feed in the name") << QStringLiteral("/data/two\nlines.msl");
        QTest::newRow("blanks and percent") << QStringLiteral("/data/100 % sure .snl");
        QTest::newRow("umlauts") << QStringLiteral("/data/Messstellen für Prüfstand.msl");
        QTest::newRow("looks like a request") << QStringLiteral("/raise\nPlixView 14");
    }

    void openRequestCarriesAnyName() {
        QFETCH(QString, path);
        const QByteArray line = OpenRequest(path);
        QVERIFY(line.endsWith('\n'));
        // The encoding must turn line feeds inside the path into escapes, leaving only the one
        // that ends the line.
        QCOMPARE(line.count('\n'), 1);

        const QString name = UniqueServerName();
        CSingleInstance instance(name);
        QCOMPARE(instance.Claim(), CSingleInstance::ClaimResult::Claimed);
        instance.StartDelivering();
        QObject context;
        const QStringList* log = RecordRequests(instance, &context);
        // Open and raise go in one write; the log must hold the exact path and then the raise, so
        // nothing inside the path was read as a request of its own.
        QVERIFY(SendInstanceRequest(name, line + RaiseRequest()));
        QTRY_COMPARE(log->size(), 2);
        QCOMPARE(*log, (QStringList{QStringLiteral("open ") + path, QStringLiteral("raise")}));
    }

    // The program answers an open request with a message when the file is no catalogue; the
    // sender hangs up while it is shown, and the lines after the request still arrive.
    void aRequestAnsweredInANestedLoopOutlivesItsSocket() {
        const QString name = UniqueServerName();
        CSingleInstance instance(name);
        QCOMPARE(instance.Claim(), CSingleInstance::ClaimResult::Claimed);
        instance.StartDelivering();
        QObject context;
        const QStringList* log = RecordRequests(instance, &context);
        // Connected after RecordRequests, so "open" is logged first; then this handler spins a
        // nested event loop for 300 ms and flushes deferred deletions, the way a modal message
        // runs, while the sender's socket closes and may be deleted; the raise after the open must
        // still be delivered.
        QObject::connect(&instance, &CSingleInstance::openRequested, &context, [] {
            QEventLoop loop;
            QTimer::singleShot(300, &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::AllEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        QVERIFY(SendInstanceRequest(name, OpenRequest(QStringLiteral("/a.txt")) + RaiseRequest()));
        QTRY_COMPARE(log->size(), 2);
        QCOMPARE(*log, (QStringList{QStringLiteral("open /a.txt"), QStringLiteral("raise")}));
    }

    void openRequestTakesOnlyAbsolutePaths_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        // The path is percent-decoded and must then be absolute: "%2F" becomes a slash and
        // "/a/../b.msl" is delivered as "/b.msl", while relative names, a file URL, an encoded
        // NUL, an empty path and upper-case OPEN give nothing, and a line of over 4000 bytes still
        // passes.
        QTest::newRow("absolute") << QByteArray("open /a/b.dbc\n") << QStringList{"open /a/b.dbc"};
        QTest::newRow("encoded slashes") << QByteArray("open %2Fa%2Fb.dbc\n") << QStringList{"open /a/b.dbc"};
        QTest::newRow("dot-dot is resolved")
            << QByteArray("open /a/../b.msl\n") << QStringList{"open /b.msl"};
        QTest::newRow("relative") << QByteArray("open b.dbc\n") << QStringList{};
        QTest::newRow("url") << QByteArray("open file%3A%2F%2F%2Fa.dbc\n") << QStringList{};
        QTest::newRow("NUL inside") << QByteArray("open /a%00.dbc\n") << QStringList{};
        QTest::newRow("no path") << QByteArray("open\nopen \n") << QStringList{};
        QTest::newRow("other case") << QByteArray("OPEN /a.dbc\n") << QStringList{};
        QTest::newRow("long path") << "open /" + QByteArray(4000, 'x') + "\n"
                                   << QStringList{"open /" + QString(4000, QLatin1Char('x'))};
    }

    void openRequestTakesOnlyAbsolutePaths() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        const QString name = UniqueServerName();
        CSingleInstance instance(name);
        QCOMPARE(instance.Claim(), CSingleInstance::ClaimResult::Claimed);
        instance.StartDelivering();
        QObject context;
        const QStringList* log = RecordRequests(instance, &context);
        SendRaw(name, bytes);
        QVERIFY(SendInstanceRequest(name, RaiseRequest()));
        // Waits for the marker raise and compares everything logged before it with the row's
        // expectation.
        QTRY_VERIFY(log->endsWith(QStringLiteral("raise")));
        QCOMPARE(log->mid(0, log->size() - 1), expected);
    }

    // A second start while the first still asks its start-up question: the lines wait for the
    // window instead of going to signals nobody listens to yet.
    void requestsBeforeDeliveryAreKeptInOrder() {
        const QString name = UniqueServerName();
        // No StartDelivering yet, so whatever arrives must be held.
        CSingleInstance instance(name);
        QCOMPARE(instance.Claim(), CSingleInstance::ClaimResult::Claimed);
        QObject context;
        const QStringList* log = RecordRequests(instance, &context);
        // Two requests in one write on the first connection, a close on a second connection.
        QVERIFY(SendInstanceRequest(name, RaiseRequest() + OpenRequest(QStringLiteral("/x.msl"))));
        QVERIFY(SendInstanceRequest(name, CloseRequest("13")));
        // Long enough for both connections to be read; nothing may come out yet.
        QTest::qWait(200);
        QVERIFY(log->isEmpty());

        // StartDelivering emits the held lines at once and in arrival order, so the log is
        // complete right after the call without any waiting.
        instance.StartDelivering();
        const QStringList expected{QStringLiteral("raise"), QStringLiteral("open /x.msl"),
                                   QStringLiteral("close 13")};
        QCOMPARE(*log, expected);
        // After that, lines are delivered as they come.
        QVERIFY(SendInstanceRequest(name, RaiseRequest()));
        // Three held entries plus the new raise make four.
        QTRY_COMPARE(log->size(), 4);
    }

#ifdef Q_OS_UNIX
    void privateFolder_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("usable");
        // Usable is only a folder made anew or one already owned by this user with exactly 0700;
        // group or other access, a plain file, a symbolic link even to a 0700 folder, or another
        // owner is refused.
        QTest::newRow("made anew") << "none" << true;
        QTest::newRow("own, 0700") << "0700" << true;
        QTest::newRow("own, group may enter") << "0750" << false;
        QTest::newRow("own, everyone may write") << "0777" << false;
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("a link to a private folder") << "link" << false;
        QTest::newRow("another user's folder") << "other" << false;
    }

    void privateFolder() {
        QFETCH(QString, setup);
        QFETCH(bool, usable);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("run"));
        if (setup.startsWith(QLatin1Char('0'))) {
            // The mode comes as octal text, so "0750" is parsed in base 8.
            QVERIFY(MakeFolder(folder, setup.toUInt(nullptr, 8)));
        } else if (setup == QStringLiteral("file")) {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (setup == QStringLiteral("link")) {
            QVERIFY(MakeFolder(dir.filePath(QStringLiteral("real")), 0700));
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("real")), folder));
        } else if (setup == QStringLiteral("other")) {
            QVERIFY(MakeFolder(folder, 0700));
            // Handing the folder to the next user id works only with root rights; otherwise the
            // row is skipped.
            if (::chown(QFile::encodeName(folder).constData(), ::getuid() + 1, ::getgid()) != 0) {
                QSKIP("giving a folder to another user needs root");
            }
        }
        // An empty text means usable, anything else names the problem; for "none" the call makes
        // the folder, which must then have mode 0700.
        const QString problem = PrivateFolderProblem(folder);
        QCOMPARE(problem.isEmpty(), usable);
        if (usable) {
            QCOMPARE(ModeOf(folder), 0700);
        }

        // The socket is never made in a folder that is not private.
        CSingleInstance instance(folder + QStringLiteral("/MorvalenWnd-test"));
        // An unusable folder gives Unavailable, not OtherCopy, and Problem() must return the same
        // text PrivateFolderProblem gave.
        QCOMPARE(instance.Claim(),
                 usable ? CSingleInstance::ClaimResult::Claimed : CSingleInstance::ClaimResult::Unavailable);
        QCOMPARE(instance.Problem(), problem);
    }

    void serverNameFollowsTheRuntimeFolder_data() {
        QTest::addColumn<QString>("runtimeMode");
        QTest::addColumn<bool>("inRuntimeFolder");
        // XDG_RUNTIME_DIR is used only when it is private (0700); 0755 or an unset variable sends
        // the socket to TMPDIR/morvalen-<uid>.
        QTest::newRow("private runtime folder") << "0700" << true;
        QTest::newRow("runtime folder others can enter") << "0755" << false;
        QTest::newRow("no runtime folder") << "" << false;
    }

    void serverNameFollowsTheRuntimeFolder() {
        QFETCH(QString, runtimeMode);
        QFETCH(bool, inRuntimeFolder);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString runtime = dir.filePath(QStringLiteral("run"));
        const QString temporary = dir.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkdir(temporary));
        // InstanceServerName reads the environment, so both variables are saved here and put back
        // right after the call, before any later check can end the slot.
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray savedTemporary = qgetenv("TMPDIR");
        if (runtimeMode.isEmpty()) {
            qunsetenv("XDG_RUNTIME_DIR");
        } else {
            QVERIFY(MakeFolder(runtime, runtimeMode.toUInt(nullptr, 8)));
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        }
        qputenv("TMPDIR", QFile::encodeName(temporary));
        const QString name = InstanceServerName();
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        qputenv("TMPDIR", savedTemporary);

        const QString folder =
            inRuntimeFolder ? runtime : temporary + QStringLiteral("/morvalen-%1").arg(::getuid());
        // For uid 1000 without a private runtime folder the expected name is
        // <tmp>/morvalen-1000/MorvalenWnd-1000.
        QCOMPARE(name, folder + QStringLiteral("/MorvalenWnd-%1").arg(::getuid()));
        CSingleInstance instance(name);
        // Claiming makes the fallback folder with mode 0700, and the socket file itself must have
        // no group or other bits (mode & 077 is 0).
        QCOMPARE(instance.Claim(), CSingleInstance::ClaimResult::Claimed);
        QCOMPARE(ModeOf(folder), 0700);
        QCOMPARE(ModeOf(name) & 077, 0);
    }
#endif
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "app_singleinstance_test.moc"
