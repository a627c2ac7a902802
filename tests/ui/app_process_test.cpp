// The program as a process: a second start ends at once, the close request from the command
// line ends the running copy with 0 after writing its catalogue, a start without a usable
// socket folder still runs, headless commands need no display. The program is copied to a
// temporary folder, so "Morvalen.ini" lies next to it there.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The program this build made; the build system names it.
QString FindProgram() {
    // The path comes from a compile-time definition; when that file is missing or not executable
    // an empty string is returned, so initTestCase skips the whole test instead of failing each
    // slot.
    const QString program = QStringLiteral(MORVALEN_EXECUTABLE);
    return QFileInfo(program).isExecutable() ? program : QString();
}

// Yields an empty array when the file cannot be opened, so a comparison against expected catalogue
// bytes fails plainly instead of needing a separate open check.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Starts the built program as child processes that all share one temporary folder; initTestCase
// must run first, because it fills m_program and makes the tmp, run and config folders that
// Prepare points every child at.
class ProcessTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        const QString built = FindProgram();
        if (built.isEmpty()) {
            QSKIP("the morvalen executable is not built");
        }
        QVERIFY(m_dir.isValid());
        // The copy is what runs, so the program's own folder is the temporary one and the
        // catalogue it reads and writes is the Morvalen.ini that the tests place there.
        m_program = m_dir.filePath(QStringLiteral("morvalen"));
        QVERIFY(QFile::copy(built, m_program));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("tmp")));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("run")));
        // This folder becomes XDG_RUNTIME_DIR for every child; owner-only read, write and execute
        // (mode 0700) is what the single-instance tests require before a socket may be made in a
        // runtime folder.
        QVERIFY(QFile::setPermissions(m_dir.filePath(QStringLiteral("run")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("config/Orvel")));
        // Stores a hardware card value for the children, as StartupTest::init does, so the program
        // has no start-up question to wait on while it runs offscreen with nobody to answer.
        QFile tovar(m_dir.filePath(QStringLiteral("config/Orvel/Tovar.conf")));
        QVERIFY(tovar.open(QIODevice::WriteOnly));
        tovar.write("[Hardware]\nCard=5\n");
    }

    void secondStartAndCloseRequest() {
        // Written with bare line feeds but later compared with CR LF endings, so a match shows
        // that the running copy rewrote the file when it closed rather than leaving it as it was.
        const QString catalogue = m_dir.filePath(QStringLiteral("Morvalen.ini"));
        QFile ini(catalogue);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(
            "MSL:/x.msl\nCANCurrFileIdx:-2\nFIBEXCurrFileIdx:-2\nMSLCurrFileIdx:-2\nSensorCurrFileIdx:-2\n");
        ini.close();

        // The first copy lives through the whole slot; its state is checked after each later
        // start.
        QProcess first;
        Prepare(first, {});
        first.start();
        QVERIFY(first.waitForStarted());
        // Polls for up to 15 seconds until the socket accepts a connection, so the later starts
        // find a listening copy instead of claiming the name themselves.
        QTRY_VERIFY_WITH_TIMEOUT(RunningCopyAnswers(), 15000);

        // A plain second start hands its request to the first and ends with 0 itself, while the
        // first keeps running.
        QCOMPARE(RunToEnd({}), 0);
        QCOMPARE(first.state(), QProcess::Running);

        // The sender still ends with 0 because the line was delivered, but with argument 13 the
        // first copy must still be running 300 ms later.
        QCOMPARE(RunToEnd({QStringLiteral("--close-request"), QStringLiteral("13")}), 0);
        QVERIFY(!first.waitForFinished(300));

        // Without an argument the close request ends the first copy, which must exit normally with
        // code 0 within 15 seconds.
        QCOMPARE(RunToEnd({QStringLiteral("--close-request")}), 0);
        QVERIFY(first.waitForFinished(15000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(ReadFile(catalogue), QByteArray("MSL:/x.msl\r\nCANCurrFileIdx:-2\r\nFIBEXCurrFileIdx:-2\r\n"
                                                 "MSLCurrFileIdx:-2\r\nSensorCurrFileIdx:-2\r\n"));

        // Nobody left to receive it.
        QCOMPARE(RunToEnd({QStringLiteral("--close-request"), QStringLiteral("14")}), 1);
    }

    // Someone else's file where the private socket folder would go: the program cannot listen,
    // so it runs on with its window (and says why) instead of ending as a second copy would.
    void squattedSocketFolderStillStarts() {
        // With XDG_RUNTIME_DIR removed below, the program falls back to TMPDIR/morvalen-<uid> for
        // its socket folder, as serverNameFollowsTheRuntimeFolder checks, so TMPDIR is pointed
        // here.
        const QString temporary = m_dir.filePath(QStringLiteral("squatted"));
        QVERIFY(QDir().mkpath(temporary));
        // A plain file at exactly that fallback path, so the folder cannot be made and the claim
        // is refused as unusable rather than as a second copy.
        QFile squatter(temporary + QStringLiteral("/morvalen-%1").arg(::getuid()));
        QVERIFY(squatter.open(QIODevice::WriteOnly));
        squatter.close();

        QProcess program;
        Prepare(program, {});
        // Prepare has already set the usual environment; these edits change two of its entries for
        // this child only.
        QProcessEnvironment environment = program.processEnvironment();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        program.setProcessEnvironment(environment);
        program.start();
        QVERIFY(program.waitForStarted());
        // Still running after 3 seconds means it neither ended as a second copy nor on the failed
        // claim; since its window stays up, the test has to kill it.
        QVERIFY(!program.waitForFinished(3000));
        QCOMPARE(program.state(), QProcess::Running);
        // Killing and then waiting keeps the QProcess from being destroyed while its child is
        // still alive.
        program.kill();
        QVERIFY(program.waitForFinished(15000));
    }

    void headlessCommandNeedsNoDisplay() {
        QProcess dump;
        // --dump is given with no file name, the case that must be refused.
        Prepare(dump, {QStringLiteral("--dump")});
        QProcessEnvironment environment = dump.processEnvironment();
        // QT_QPA_PLATFORM was set to offscreen by Prepare; removing it and both display variables
        // leaves no display at all, and the command must still finish normally.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        dump.setProcessEnvironment(environment);
        dump.start();
        QVERIFY(dump.waitForFinished(15000));
        QCOMPARE(dump.exitStatus(), QProcess::NormalExit);
        // A dump without its file is refused with a message, not by a failing display.
        QCOMPARE(dump.exitCode(), 2);
        // The refusal text goes to standard error; an empty stream would mean the program ended
        // for some other reason.
        QVERIFY(!dump.readAllStandardError().isEmpty());
    }

    void dumpThatCannotBeWrittenFails() {
        // /dev/full rejects every write for lack of space, so sending the dump's output there
        // makes writing it fail.
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("this platform has no /dev/full");
        QProcess dump;
        // A sample file from the source tree, so the dump has content it actually tries to write.
        Prepare(dump, {QStringLiteral("--dump"), QStringLiteral(MORVALEN_SOURCE_DIR "/examples/Sample.dbc")});
        dump.setStandardOutputFile(QStringLiteral("/dev/full"));
        dump.start();
        QVERIFY(dump.waitForFinished(15000));
        QCOMPARE(dump.exitStatus(), QProcess::NormalExit);
        // Exit code 2, the same as for a dump without its file, with a message about the failed
        // write on standard error.
        QCOMPARE(dump.exitCode(), 2);
        QVERIFY(dump.readAllStandardError().contains("could not be written"));
    }

  private:
    // Each child starts from the test's own environment with the offscreen platform and config,
    // tmp and run inside m_dir, so no child touches the user's settings or sockets and every child
    // derives the same socket name.
    void Prepare(QProcess& process, const QStringList& arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
        process.setProcessEnvironment(environment);
        process.setProgram(m_program);
        process.setArguments(arguments);
    }

    // Returns the exit code, or -1 when the child does not finish within 15 seconds or crashes, so
    // such a run never compares equal to 0, 1 or 2.
    int RunToEnd(const QStringList& arguments) const {
        QProcess process;
        Prepare(process, arguments);
        process.start();
        if (!process.waitForFinished(15000) || process.exitStatus() != QProcess::NormalExit) {
            return -1;
        }
        return process.exitCode();
    }

    // Connects to the name the program derives from XDG_RUNTIME_DIR and the user id, e.g.
    // run/MorvalenWnd-1000 for uid 1000; a connection within 500 ms means a copy is listening.
    bool RunningCopyAnswers() const {
        QLocalSocket socket;
        socket.connectToServer(m_dir.filePath(QStringLiteral("run/MorvalenWnd-%1").arg(::getuid())));
        return socket.waitForConnected(500);
    }

    // Removed with everything in it, the copied program included, when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    QString m_program;
};

// The test process itself needs no GUI; only the child processes create windows, offscreen.
QTEST_GUILESS_MAIN(ProcessTest)
#include "app_process_test.moc"
