// The single-instance socket: claiming the name, refusing a second copy, and the request lines.
#include <QLocalSocket>
#include <QSignalSpy>
#include <QUuid>
#include <QtTest>

#include "app/SingleInstance.h"

using namespace morvalen;

namespace {

QString UniqueServerName() {
    return QStringLiteral("MorvalenTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Writes raw bytes as a client would and waits until the server has read them.
void SendRaw(const QString& serverName, const QByteArray& bytes) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    QVERIFY(socket.waitForConnected(2000));
    socket.write(bytes);
    QVERIFY(socket.waitForBytesWritten(2000));
    socket.disconnectFromServer();
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

  private slots:
    void requestLines() {
        QCOMPARE(RaiseRequest(), QByteArray("raise\n"));
        QCOMPARE(CloseRequest("14"), QByteArray("PlixView 14\n"));
        QVERIFY(InstanceServerName().startsWith(QStringLiteral("MorvalenWnd-")));
    }

    void secondCopyIsRefused() {
        const QString name = UniqueServerName();
        CSingleInstance first(name);
        QVERIFY(first.Claim());
        QSignalSpy raised(&first, &CSingleInstance::raiseRequested);

        CSingleInstance second(name);
        QVERIFY(!second.Claim());
        QVERIFY(SendInstanceRequest(name, RaiseRequest()));
        QTRY_COMPARE(raised.count(), 1);
    }

    void nameIsFreeAgainAfterTheFirstEnds() {
        const QString name = UniqueServerName();
        {
            CSingleInstance first(name);
            QVERIFY(first.Claim());
        }
        CSingleInstance next(name);
        QVERIFY(next.Claim());
    }

    void noRunningCopy() { QVERIFY(!SendInstanceRequest(UniqueServerName(), RaiseRequest())); }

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
        QVERIFY(instance.Claim());
        QSignalSpy closed(&instance, &CSingleInstance::closeRequested);
        QSignalSpy raised(&instance, &CSingleInstance::raiseRequested);
        SendRaw(name, bytes);
        // A raise sent afterwards on a new connection marks the point where the first is done.
        QVERIFY(SendInstanceRequest(name, RaiseRequest()));
        QTRY_COMPARE(raised.count(), raises + 1);

        QList<qint64> received;
        for (const QList<QVariant>& call : closed) {
            received.append(call.at(0).toLongLong());
        }
        QCOMPARE(received, arguments);
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "app_singleinstance_test.moc"
