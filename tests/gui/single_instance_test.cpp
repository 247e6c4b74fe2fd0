// The hand-over socket under a hostile peer: real connections that never finish, that send
// far too much, that come from another user; the running program keeps listening and a
// real start still gets through.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "../core/second_user.h"
#include "shell/single_instance.h"

namespace kelvara {
namespace {

struct HandOverTest : ::testing::Test {
    QTemporaryDir dir;
    QString socketPath() const { return dir.filePath("kelvara-test"); }
};

// What a later start sends, by hand, as the protocol spells it.
void send(QLocalSocket& socket, const QByteArray& file) {
    socket.write(file.toPercentEncoding() + '\n');
}

TEST_F(HandOverTest, EveryByteOfANameArrivesAndOnlyAWholeUsableLineIsTaken) {
    InstanceServer server(socketPath());
    ASSERT_TRUE(server.listening());
    QSignalSpy handed(&server, &InstanceServer::fileHandedOver);
    struct Case {
        const char* what;
        QByteArray line;
        std::optional<QByteArray> taken;
    } cases[] = {
        {"a plain name", "/home/a/store.crf\n", QByteArray("/home/a/store.crf")},
        {"a line feed in the name", "/home/a/two%0Alines.crf\n", QByteArray("/home/a/two\nlines.crf")},
        {"bytes that are not UTF-8", "/home/a/caf%E9.crf\n", QByteArray("/home/a/caf\xe9.crf")},
        {"no file at all", "\n", QByteArray()},
        {"a relative name", "store.crf\n", std::nullopt},
        {"a zero byte", "/home/a/x%00.crf\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        handed.clear();
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(c.line);
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 5000);
        if (c.taken) {
            ASSERT_EQ(handed.size(), 1);
            EXPECT_EQ(handed.first().first().toByteArray(), *c.taken);
            EXPECT_EQ(socket.readAll(), "ok\n");
        } else {
            EXPECT_EQ(handed.size(), 0);
            EXPECT_EQ(socket.readAll(), "");
        }
    }
}

// Idle connections by the thousand neither exhaust the program's files nor cost it its
// socket; the oldest give way, and a real start gets through at once.
TEST_F(HandOverTest, ThousandsOfIdleConnectionsDoNotLockOutARealStart) {
    constexpr int kIdle = 1100;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_max < 2 * kIdle + 100)
        GTEST_SKIP() << "this process may open only " << files.rlim_max << " files";
    const rlimit before = files;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    {
        InstanceServer server(socketPath());
        ASSERT_TRUE(server.listening());
        QSignalSpy handed(&server, &InstanceServer::fileHandedOver);
        std::vector<std::unique_ptr<QLocalSocket>> idle;
        for (int i = 0; i < kIdle; ++i) {
            idle.push_back(std::make_unique<QLocalSocket>());
            idle.back()->connectToServer(socketPath());
            if (i % 50 == 0) QCoreApplication::processEvents();
        }
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_LE(server.openConnections(), InstanceServer::kOpenConnections);

        QLocalSocket start;
        start.connectToServer(socketPath()); // the server runs meanwhile: it is in this process
        QTRY_COMPARE_WITH_TIMEOUT(start.state(), QLocalSocket::ConnectedState, 10000);
        send(start, "/home/a/store.crf");
        start.waitForBytesWritten(5000); // as a start in a process of its own has sent it
        ASSERT_TRUE(handed.wait(5000));
        EXPECT_EQ(handed.first().first().toByteArray(), "/home/a/store.crf");
        EXPECT_TRUE(server.listening());
        EXPECT_TRUE(QFile::exists(socketPath()));
        EXPECT_LE(server.openConnections(), InstanceServer::kOpenConnections);
    }
    setrlimit(RLIMIT_NOFILE, &before);
}

// A message that never ends is cut off once it is larger than any path; one that stops
// half way is cut off after a while. Neither is taken.
TEST_F(HandOverTest, AnEndlessOrUnfinishedMessageIsCutOff) {
    InstanceServer server(socketPath());
    QSignalSpy handed(&server, &InstanceServer::fileHandedOver);

    QLocalSocket endless;
    endless.connectToServer(socketPath());
    ASSERT_TRUE(endless.waitForConnected(5000));
    const QByteArray chunk(1 << 20, 'a');
    qint64 sent = 0;
    constexpr qint64 kGiveUp = qint64(1) << 30; // the size that once cost a gigabyte of memory
    while (endless.state() == QLocalSocket::ConnectedState && sent < kGiveUp) {
        if (endless.bytesToWrite() < chunk.size()) sent += endless.write(chunk);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(endless.state(), QLocalSocket::UnconnectedState);
    EXPECT_LT(sent, qint64(64) << 20) << "bytes sent before the cut";

    QLocalSocket unfinished;
    unfinished.connectToServer(socketPath());
    ASSERT_TRUE(unfinished.waitForConnected(5000));
    unfinished.write("/home/a/sto");
    QTRY_COMPARE_WITH_TIMEOUT(unfinished.state(), QLocalSocket::UnconnectedState, 10000);
    EXPECT_EQ(handed.size(), 0);
    EXPECT_TRUE(server.listening());
}

// A socket name that another program left behind is taken over; a live program's is not.
TEST_F(HandOverTest, OnlyAnAbandonedSocketOfThisUserIsTakenOver) {
    {
        QLocalServer live;
        ASSERT_TRUE(live.listen(socketPath()));
        InstanceServer beside(socketPath());
        EXPECT_FALSE(beside.listening());
    }
    // What a crash leaves: the file, and nobody listening on it.
    const int left = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(socketPath()).constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(left);
    InstanceServer next(socketPath());
    EXPECT_TRUE(next.listening());
}

// A program that ends leaves alone the socket of a program that took the name over after
// its own socket had gone: only the very file it made goes with it.
TEST_F(HandOverTest, AnEndingProgramLeavesTheSocketOfTheOneThatTookTheNameOver) {
    auto first = std::make_unique<InstanceServer>(socketPath());
    ASSERT_TRUE(first->listening());
    QFile::remove(socketPath()); // the runtime folder cleaned up under it
    InstanceServer second(socketPath());
    ASSERT_TRUE(second.listening());
    first.reset();
    EXPECT_TRUE(QFile::exists(socketPath()));
    QLocalSocket start;
    start.connectToServer(socketPath());
    EXPECT_TRUE(start.waitForConnected(5000));

    // Its own socket it does remove.
    QTemporaryDir other;
    {
        InstanceServer alone(other.filePath("kelvara-alone"));
        ASSERT_TRUE(alone.listening());
    }
    EXPECT_FALSE(QFile::exists(other.filePath("kelvara-alone")));
}

// A start that closes before its "ok" can be sent opens the file itself: the running
// program does not open it as well.
TEST_F(HandOverTest, AFileWhoseOkCannotBeSentIsNotTaken) {
    InstanceServer server(socketPath());
    ASSERT_TRUE(server.listening());
    QSignalSpy handed(&server, &InstanceServer::fileHandedOver);
    const int start = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(socketPath()).constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::connect(start, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const QByteArray line = "%2Fhome%2Fa%2Fstore.crf\n";
    ASSERT_EQ(::send(start, line.constData(), size_t(line.size()), 0), ssize_t(line.size()));
    ::close(start); // gone before any answer
    QTest::qWait(200);
    QTRY_COMPARE_WITH_TIMEOUT(server.openConnections(), 0, 5000);
    EXPECT_EQ(handed.size(), 0);

    // A start that stays for its answer is served as ever.
    QLocalSocket waiting;
    waiting.connectToServer(socketPath());
    ASSERT_TRUE(waiting.waitForConnected(5000));
    send(waiting, "/home/a/store.crf");
    QTRY_COMPARE_WITH_TIMEOUT(waiting.state(), QLocalSocket::UnconnectedState, 5000);
    EXPECT_EQ(waiting.readAll(), "ok\n");
    EXPECT_EQ(handed.size(), 1);
}

// The second user's side of the tests below, run through su as that user.
TEST(SecondUserSide, ListensAndRecords) {
    const QString at = qEnvironmentVariable("KELVARA_LISTEN");
    if (at.isEmpty()) GTEST_SKIP() << "run by the two-user tests as the second user";
    QLocalServer server;
    server.setSocketOptions(QLocalServer::WorldAccessOption);
    ASSERT_TRUE(server.listen(at));
    QFile record(qEnvironmentVariable("KELVARA_RECORD"));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 6000) {
        if (server.waitForNewConnection(100)) {
            QLocalSocket* socket = server.nextPendingConnection();
            socket->waitForReadyRead(2000);
            if (record.open(QIODevice::WriteOnly)) record.write(socket->readAll());
            break;
        }
    }
    std::_Exit(0); // the socket file stays, as a program that went away would leave it
}

TEST(SecondUserSide, Sends) {
    const QString to = qEnvironmentVariable("KELVARA_SEND");
    if (to.isEmpty()) GTEST_SKIP() << "run by the two-user tests as the second user";
    QLocalSocket socket;
    socket.connectToServer(to);
    if (!socket.waitForConnected(5000)) std::_Exit(3);
    socket.write("%2Ftmp%2Fplanted.crf\n");
    socket.waitForBytesWritten(2000);
    socket.waitForReadyRead(3000);
    std::_Exit(socket.readAll() == "ok\n" ? 0 : 4);
}

// Runs a gtest case of this program as the second user, in the background; its su process.
pid_t startSecondUserSide(const char* test, const std::string& environment) {
    const std::string command = "env -i HOME=/tmp QT_QPA_PLATFORM=offscreen " + environment + " " +
                                test::shellQuoted(QCoreApplication::applicationFilePath().toStdString()) +
                                " --gtest_filter=SecondUserSide." + test + " >/dev/null 2>&1";
    const pid_t child = fork();
    if (child == 0) {
        execlp("su", "su", test::kSecondUser, "-s", "/bin/sh", "-c", command.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

int finished(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct TwoUserTest : HandOverTest {
    QString shared;
    void SetUp() override {
        const std::string missing = test::secondUserMissing();
        if (!missing.empty()) GTEST_SKIP() << missing;
        // A folder both users may write in, as a shared temporary folder is.
        shared = dir.filePath("shared");
        QDir().mkpath(shared);
        chmod(QFile::encodeName(dir.path()).constData(), 0755);
        chmod(QFile::encodeName(shared).constData(), 0777);
    }
};

// Another user who made the socket name first gets no path and cannot stop a start: the
// name is neither trusted nor removed.
TEST_F(TwoUserTest, AnotherUsersSocketIsNeitherTrustedNorRemoved) {
    const QString planted = shared + "/kelvara-planted", record = shared + "/received";
    const pid_t other = startSecondUserSide("ListensAndRecords",
                                            ("KELVARA_LISTEN=" + test::shellQuoted(planted.toStdString()) +
                                             " KELVARA_RECORD=" + test::shellQuoted(record.toStdString())));
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(planted) && waited.elapsed() < 10000)
        QTest::qWait(50);
    ASSERT_TRUE(QFile::exists(planted));

    EXPECT_FALSE(handOverToRunningProgram("/home/a/private.crf", planted));
    {
        InstanceServer server(planted);
        EXPECT_FALSE(server.listening());
    }
    EXPECT_TRUE(QFile::exists(planted));
    EXPECT_EQ(finished(other), 0);
    QFile received(record);
    EXPECT_TRUE(!received.open(QIODevice::ReadOnly) || received.readAll().isEmpty());
}

// A connection from another user is refused, even where the file system would let it in.
TEST_F(TwoUserTest, AnotherUsersConnectionIsRefused) {
    const QString at = shared + "/kelvara-ours";
    InstanceServer server(at);
    ASSERT_TRUE(server.listening());
    chmod(QFile::encodeName(at).constData(), 0777);
    QSignalSpy handed(&server, &InstanceServer::fileHandedOver);
    const pid_t other = startSecondUserSide("Sends", "KELVARA_SEND=" + test::shellQuoted(at.toStdString()));
    int status = 0;
    QElapsedTimer waited;
    waited.start();
    while (waitpid(other, &status, WNOHANG) == 0 && waited.elapsed() < 20000)
        QTest::qWait(20);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 4) << "3: it could not connect at all; 0: it was answered";
    EXPECT_EQ(handed.size(), 0);
}

} // namespace
} // namespace kelvara
