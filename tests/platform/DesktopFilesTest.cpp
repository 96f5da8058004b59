// Files the program writes for the user to keep: a finished file takes the
// old one's place in one step (a failed move leaves the old file whole),
// with the old file's permissions or those the umask gives a new file; the
// names proposed from titles fit the file system.
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// A name proposed from a long title fits the file system's 255 bytes of
// UTF-8 with its suffix, cut where a character ends (a letter keeps its
// mark, a character outside the basic plane both halves), and saves; a
// number for a taken name fits as well. Characters no file name holds are
// dropped from a title.
TEST(DesktopFiles, AProposedNameFitsTheFileSystemCutWhereACharacterEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* what;
        QString unit;  // the title is this, 300 times
        QString suffix;
        int kept;  // units kept
    } cases[] = {
        {"letters", QStringLiteral("a"), QStringLiteral(".xlsx"), 250},
        {"Chinese", QStringLiteral("收"), QStringLiteral(".XML"), 83},
        {"outside the basic plane", QString::fromUcs4(U"\U00020000"), QStringLiteral(".pdf"), 62},
        {"a letter and its mark", QStringLiteral("e\u0301"), QStringLiteral(".pdf"), 83},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString title = c.unit.repeated(300);
        const QString name = TDesktopFiles::FittedFileName(title, c.suffix);
        EXPECT_EQ(name, c.unit.repeated(c.kept) + c.suffix);
        EXPECT_LE(name.toUtf8().size(), TDesktopFiles::NameBytes);
        const QString first = TDesktopFiles::FreeFileName(dir.path(), title, c.suffix);
        EXPECT_EQ(QFileInfo(first).fileName(), name);
        EXPECT_TRUE(WriteFileOf(first, "saved")) << "the file system takes the name";
        const QString second = QFileInfo(TDesktopFiles::FreeFileName(dir.path(), title, c.suffix)).fileName();
        EXPECT_TRUE(second.endsWith(QStringLiteral("(2)") + c.suffix)) << second.toStdString();
        EXPECT_LE(second.toUtf8().size(), TDesktopFiles::NameBytes);
        EXPECT_TRUE(WriteFileOf(dir.filePath(second), "saved"));
    }
    EXPECT_EQ(TDesktopFiles::FittedFileName(QStringLiteral("收入"), QStringLiteral(".xlsx")), QStringLiteral("收入.xlsx"));
    EXPECT_EQ(TDesktopFiles::FileBaseName(QStringLiteral(" 客户 (a/b\\c:d*e?f\"g<h>i|j\tk\x01) ")),
              QStringLiteral("客户 (abcdefghijk)"));
}
