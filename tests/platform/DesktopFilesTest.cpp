// Files the program writes for the user to keep: a finished file takes the
// old one's place in one step (a failed move leaves the old file whole),
// with the old file's permissions or those the umask gives a new file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/DesktopFiles.h"
#include "support/FileBytes.h"

namespace {

int ModeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

}  // namespace

TEST(DesktopFiles, AFinishedFileReplacesTheOldOneInOneStepAndAFailedMoveKeepsTheOld)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("明细.xlsx"));
    const QString part = dir.filePath(QStringLiteral(".明细.xlsx.part"));
    const mode_t mask = ::umask(022);

    // A new file: the permissions of a new file under the umask.
    ASSERT_TRUE(WriteFileOf(part, "new"));
    ASSERT_TRUE(QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner));
    QString why;
    ASSERT_TRUE(TDesktopFiles::ReplaceWith(part, target, &why)) << why.toStdString();
    EXPECT_EQ(ContentsOf(target), "new");
    EXPECT_EQ(ModeOf(target), 0644);
    EXPECT_FALSE(QFile::exists(part));

    // Over an old file: its permissions stay.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(WriteFileOf(part, "newer"));
    ASSERT_TRUE(TDesktopFiles::ReplaceWith(part, target, &why)) << why.toStdString();
    EXPECT_EQ(ContentsOf(target), "newer");
    EXPECT_EQ(ModeOf(target), 0640);

    // A move that cannot be done (from another file system) leaves the old file as it was.
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/tav-desktop-XXXXXX"));
    if (elsewhere.isValid()) {
        const QString away = elsewhere.filePath(QStringLiteral("part"));
        ASSERT_TRUE(WriteFileOf(away, "lost?"));
        EXPECT_FALSE(TDesktopFiles::ReplaceWith(away, target, &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(ContentsOf(target), "newer");
    }
    EXPECT_EQ(TDesktopFiles::NewFilePermissions() & (QFile::ReadOther | QFile::WriteOther | QFile::WriteGroup),
              QFile::ReadOther) << "0666 less the umask 022";
    ::umask(mask);
}
