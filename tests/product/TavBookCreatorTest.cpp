// Making a new book from the command line (--new-book), killed at any moment:
// the name holds a whole book or nothing, and can always be made again.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QMap>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "data/SqliteBookCreator.h"
#include "product/TavBookCreator.h"
#include "product/TavStartUp.h"

namespace {

const char* const kMakeVar = "TAV_TEST_MAKE_BOOK";

// Runs only inside a making process: the program's --new-book path.
TEST(BookMakingProcess, MakesTheBook)
{
    if (qEnvironmentVariableIsEmpty(kMakeVar))
        GTEST_SKIP() << "started by NewBookKilled only";
    const TStartUpArgs args = TTavStartUp::ParseArguments(
        {QStringLiteral("--new-book"), qEnvironmentVariable(kMakeVar), QStringLiteral("--password"), QStringLiteral("pw")});
    fputs("making\n", stdout);
    fflush(stdout);
    QString message;
    ASSERT_EQ(TTavStartUp::CreateBook(args, message), 0) << message.toStdString();
}

// Starts a making process and kills it `delayUs` after it starts making
// (never, when negative). The microseconds the making took, when it ended
// by itself.
qint64 MakeAndKill(const QString& file, qint64 delayUs)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kMakeVar), file);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=BookMakingProcess.*")});
    if (!child.waitForStarted(30000))
        return -1;
    while (!child.canReadLine() && child.state() == QProcess::Running)
        child.waitForReadyRead(30000);
    QElapsedTimer clock;
    clock.start();
    if (delayUs >= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        child.kill();
    }
    child.waitForFinished(60000);
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 ? clock.nsecsElapsed() / 1000 : -1;
}

bool IsWholeBook(const QString& file)
{
    QString error;
    auto conn = TSqliteBookCreator::OpenBook(file, &error);
    if (!conn)
        return false;
    return conn->QueryValue(QStringLiteral("select count(*) from Audit where UserName='Administrator'")).toInt() == 1
        && TSqliteBookCreator::SchemaVersion(*conn) == TSqliteBookCreator::CurrentSchemaVersion();
}

TEST(NewBookKilled, NameHoldsAWholeBookOrNothing)
{
    if (!qEnvironmentVariableIsEmpty(kMakeVar))
        GTEST_SKIP();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("killed.tav"));

    const qint64 whole = MakeAndKill(file, -1);
    ASSERT_GT(whole, 0);
    ASSERT_TRUE(IsWholeBook(file));
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());

    // Kills spread over the making, and a little past it.
    constexpr int kRuns = 24;
    int absent = 0;
    int leftMidWay = 0;
    int complete = 0;
    for (int run = 0; run < kRuns; ++run) {
        MakeAndKill(file, whole * run / (kRuns - 4));
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        if (QFileInfo::exists(file)) {
            EXPECT_TRUE(IsWholeBook(file)) << "run " << run << ": " << left.join(QLatin1Char(' ')).toStdString();
            ++complete;
        } else {
            ++absent;
            if (!left.isEmpty())
                ++leftMidWay;
            // The name is free: the book can be made again at once.
            QString error;
            auto again = TTavBookCreator::Create(file, QStringLiteral("pw"), QString(), &error);
            EXPECT_TRUE(again) << "run " << run << ": " << error.toStdString();
            if (again)
                again->Disconnect();
            EXPECT_TRUE(IsWholeBook(file)) << "run " << run;
        }
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }
    // The kills did land part way through the making.
    EXPECT_GT(leftMidWay, 0) << "absent " << absent << ", complete " << complete << ", making took " << whole << " us";
}

// The files that makings of `file` left in its folder, by making.
QMap<QString, QStringList> MakingsLeft(const QString& file)
{
    const QFileInfo info(file);
    QMap<QString, QStringList> makings;
    for (const QString& name : info.dir().entryList(QDir::Files | QDir::Hidden)) {
        const qsizetype at = name.indexOf(QStringLiteral(".making"));
        if (name.startsWith(QLatin1Char('.') + info.fileName()) && at > 0 && !name.endsWith(QStringLiteral(".lock")))
            makings[name.left(at)] << name;
    }
    return makings;
}

void RemoveBookFile(const QString& file)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(file + QString::fromLatin1(suffix));
}

// Killed makings once left their files for good (45 files, 5.7 MB after 80
// runs): each new attempt removes what the earlier ones of its name left.
TEST(NewBookKilled, ANewAttemptRemovesWhatKilledOnesLeft)
{
    if (!qEnvironmentVariableIsEmpty(kMakeVar))
        GTEST_SKIP();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("piled.tav"));
    const qint64 whole = MakeAndKill(file, -1);
    ASSERT_GT(whole, 0);
    RemoveBookFile(file);

    // Kills part way through, the delay following the making's pace (the
    // machine may be busy): until four kills have left their files.
    int leftBehind = 0;
    qint64 delay = whole / 2;
    for (int run = 0; run < 40 && leftBehind < 4; ++run) {
        MakeAndKill(file, delay);
        const bool tooLate = QFileInfo::exists(file);
        if (tooLate)
            RemoveBookFile(file);
        const auto makings = MakingsLeft(file);
        EXPECT_LE(makings.size(), 1) << "run " << run << ": " << QStringList(makings.keys()).join(' ').toStdString();
        if (!makings.isEmpty())
            ++leftBehind;
        else if (tooLate)
            delay = delay * 2 / 3;
        else
            delay = delay * 3 / 2 + 1000;
    }
    EXPECT_GE(leftBehind, 2) << "the kills left too little to remove; making took " << whole << " us";

    QString error;
    auto made = TTavBookCreator::Create(file, QStringLiteral("pw"), QString(), &error);
    ASSERT_TRUE(made) << error.toStdString();
    made->Disconnect();
    EXPECT_TRUE(MakingsLeft(file).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral(".piled.tav.making.lock"))));
}

// A making that is still running keeps its files: while another program
// holds the name's making lock, an attempt is refused and removes nothing.
TEST(NewBookMaking, ARunningMakingIsLeftAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("busy.tav"));
    const QString running = dir.filePath(QStringLiteral(".busy.tav.0123456789ab.making"));
    const QString other = dir.filePath(QStringLiteral(".busy.tav.backup.making"));  // not a making's name
    for (const QString& path : {running, other}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("partly made");
    }
    const QByteArray lockName = QFile::encodeName(dir.filePath(QStringLiteral(".busy.tav.making.lock")));
    const int held = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    QString error;
    EXPECT_FALSE(TTavBookCreator::Create(file, QStringLiteral("pw"), QString(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("being made"))) << error.toStdString();
    EXPECT_TRUE(QFile::exists(running));
    EXPECT_FALSE(QFileInfo::exists(file));
    ::close(held);  // the other maker is gone: its files are stale now

    auto made = TTavBookCreator::Create(file, QStringLiteral("pw"), QString(), &error);
    ASSERT_TRUE(made) << error.toStdString();
    made->Disconnect();
    EXPECT_FALSE(QFile::exists(running));
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_TRUE(IsWholeBook(file));
}

} // namespace
