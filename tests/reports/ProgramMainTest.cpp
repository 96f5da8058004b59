// The program started as a user starts it, from its own main: the program
// beside the ordinary test programs, the same main on the sanitized
// subsystems ("tav11_asan") beside the sanitized ones. Under a file-size
// limit (a shell's `ulimit -f`, a shared host's quota) making a book fails
// with the system's reason and the program ends normally; the limit's
// signal does not end it.
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include "support/TestText.h"
#include "support/WaitFor.h"

namespace {

QString ProgramBesideTheTests()
{
    const bool sanitized = QFileInfo(QCoreApplication::applicationFilePath()).fileName().endsWith(QStringLiteral("_asan"));
    return QCoreApplication::applicationDirPath() + (sanitized ? QStringLiteral("/tav11_asan") : QStringLiteral("/tav11"));
}

struct TProgramRun {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    QString out, err;
};

// Runs the program with `arguments`, as a shell starts it: the system's
// default for the file-size signal and, when `limitBytes` is not 0, that
// file-size limit.
TProgramRun RunProgram(const QStringList& arguments, rlim_t limitBytes)
{
    QProcess program;
    program.setChildProcessModifier([limitBytes] {
        // Only calls that are safe between fork and exec.
        std::signal(SIGXFSZ, SIG_DFL);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGXFSZ);
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        if (limitBytes != 0) {
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = limitBytes;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
    });
    program.start(ProgramBesideTheTests(), arguments);
    TProgramRun run;
    run.finished = program.waitForStarted(kAnswerWaitMs) && program.waitForFinished(kAnswerWaitMs);
    run.status = program.exitStatus();
    run.code = program.exitCode();
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    if (!run.finished)
        program.kill();
    return run;
}

}  // namespace

TEST(ProgramMain, ANewBookPastTheFileSizeLimitTellsTheSystemsReasonAndTheProgramEndsNormally)
{
    ASSERT_TRUE(QFileInfo(ProgramBesideTheTests()).isExecutable())
        << U(ProgramBesideTheTests()) << " is not built beside the test programs";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tooSmall = dir.filePath(QStringLiteral("limited.tav"));
    const TProgramRun limited = RunProgram({QStringLiteral("--new-book"), tooSmall, QStringLiteral("--password"), QStringLiteral("pw")},
                                           16 * 1024);
    ASSERT_TRUE(limited.finished) << U(limited.err);
    EXPECT_EQ(limited.status, QProcess::NormalExit) << "the program died of a signal: " << U(limited.err);
    EXPECT_EQ(limited.code, 1) << U(limited.out) << U(limited.err);
    EXPECT_TRUE(limited.err.startsWith(QStringLiteral("不能建立帐套 %1: ").arg(tooSmall))) << U(limited.err);
    EXPECT_TRUE(limited.err.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << U(limited.err);
    EXPECT_TRUE(limited.out.isEmpty()) << U(limited.out);

    // Without the limit the same command makes the book.
    const QString made = dir.filePath(QStringLiteral("made.tav"));
    const TProgramRun plain = RunProgram({QStringLiteral("--new-book"), made, QStringLiteral("--password"), QStringLiteral("pw")}, 0);
    ASSERT_TRUE(plain.finished) << U(plain.err);
    EXPECT_EQ(plain.status, QProcess::NormalExit) << U(plain.err);
    EXPECT_EQ(plain.code, 0) << U(plain.err);
    EXPECT_TRUE(plain.out.startsWith(QStringLiteral("帐套 %1 已建立").arg(made))) << U(plain.out);
    EXPECT_GT(QFileInfo(made).size(), 16 * 1024);
}
