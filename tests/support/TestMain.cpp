// Test entry: one QApplication for the whole run (offscreen in CI), then GoogleTest.
// CTest lists the cases (--gtest_list_tests) before it runs each one in a
// process of its own; the listing needs no application.
//
// Cases run in parallel processes, and many of them write settings, option
// files, lock files and downloads. Each process therefore gets configuration,
// data, cache, runtime, home and temporary folders of its own (removed when it
// ends), so that no case sees what another one wrote at the same time and
// nothing is left behind. Child processes a case starts inherit the same
// folders. When the program runs its cases one after another in one
// process, what a case registered is put back after it (ScopedRegistrations.h).
//
// Texts pass through the C library's conversions (the ODBC driver manager's
// and drivers'), which follow the locale: with none set, as in a container
// or a minimal install, they work in ASCII and cut Chinese to its low byte.
// The cases run in C.UTF-8 then, as CTest starts them, also when a test
// program is run by hand.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <memory>

#include "platform/FileSizeSignal.h"
#include "platform/FreedMemory.h"
#include "platform/LocalZone.h"
#include "support/ScopedRegistrations.h"
#include "platform/PasteGuard.h"
#include "platform/StrayWriteListener.h"
#include "platform/TextNulRule.h"

namespace {

void UseFoldersOfThisRun(const QTemporaryDir& root)
{
    const struct {
        const char* variable;
        const char* folder;
    } folders[] = {
        {"XDG_CONFIG_HOME", "config"},
        {"XDG_CONFIG_DIRS", "system-config"},
        {"XDG_DATA_HOME", "data"},
        {"XDG_CACHE_HOME", "cache"},
        {"XDG_RUNTIME_DIR", "runtime"},
        {"TMPDIR", "tmp"},
        // The user's documents folder (workbooks, PDF printouts) lies in the home folder.
        {"HOME", "home"},
    };
    for (const auto& f : folders) {
        const QString path = root.filePath(QString::fromLatin1(f.folder));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(f.variable, QFile::encodeName(path));
    }
}

// LANG=C.UTF-8 when no locale is set at all; the C library then uses it.
void UseUtf8WhenNoLocaleIsSet()
{
    if (qEnvironmentVariableIsEmpty("LC_ALL") && qEnvironmentVariableIsEmpty("LC_CTYPE")
        && qEnvironmentVariableIsEmpty("LANG"))
        qputenv("LANG", "C.UTF-8");
    std::setlocale(LC_ALL, "");
}

} // namespace

int main(int argc, char** argv)
{
    PinLocalZone();  // as the program does
    KeepFreedMemory();
    CatchFileSizeSignal();
    UseUtf8WhenNoLocaleIsSet();
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A child process started by a case already has its parent's folders.
    std::unique_ptr<QTemporaryDir> run;
    if (qEnvironmentVariableIsEmpty("TAV_TEST_RUN_FOLDERS")) {
        run = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tav-test-XXXXXX"));
        if (run->isValid()) {
            UseFoldersOfThisRun(*run);
            qputenv("TAV_TEST_RUN_FOLDERS", QFile::encodeName(run->path()));
        }
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setOrganizationName("TavTests");
        QApplication::setApplicationName("TavTests");
        // What one case registers never reaches the next.
        ::testing::UnitTest::GetInstance()->listeners().Append(new TRegistrationsPerCase);
        // A write the program makes around the gate fails the case that reaches it.
        SetStrayWriteListener([](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        TPasteGuard::Install();  // as the program does
        TTextNulRule::Install();
        result = RUN_ALL_TESTS();
    }
    return result;
}
