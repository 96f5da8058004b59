/*
 * Checks how answers about program upgrades are read and how the queries for them are put
 * together. XML text goes through Parse into a document, which the readers turn into a version
 * record or a list of feedback items; the upgrade check reads its XML from a file in a directory
 * instead. The tests fill their records beforehand, to show which fields an answer replaces and
 * which it leaves alone. The query texts are compared whole, so the order of parameters and the
 * escaping are fixed as well.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "core/UpgradeInfo.h"

namespace {
const QString kProgram = QStringLiteral("{0E95FABB-0C25-4490-BF31-AD12521FBB40}");

// The result of ParseXmlDocument is dropped on purpose of the tests: broken text reaches the
// readers as whatever document is left, and it is their answer that is checked.
QDomDocument Parse(const QByteArray& text)
{
    QDomDocument doc;
    ParseXmlDocument(text, doc);
    return doc;
}
}  // namespace

TEST(UpgradeInfo, ReadsVersionAnswer)
{
    const QDomDocument doc = Parse(
        "<r><Version ProgramIID=\"" + kProgram.toLatin1() +
        "\" Mustupgrade=\"1\" VersionNum=\"11.34\" VersionTxt=\"11.34 beta\"/>"
        "<Description>new</Description><DownloadUrl>http://h/u.exe</DownloadUrl><DescHtmlUrl>http://h/d</DescHtmlUrl></r>");
    TVersionInformation info;
    info.AcBookVersionIID = NewGUID();  // replaced by the null GUID when the answer has none
    info.Reserved = QStringLiteral("kept");
    ASSERT_TRUE(ReadVersionInfo(doc, info));
    EXPECT_EQ(GUIDToString(info.ProgramIID), kProgram);
    EXPECT_EQ(info.Mustupgrade, 1);
    // Currency counts in ten-thousandths, so 11.34 is the raw value 113400, compared without the
    // rounding of a floating-point number.
    EXPECT_EQ(info.VersionNum, Currency::FromRaw(113400));
    EXPECT_EQ(info.VersionTxt, QStringLiteral("11.34 beta"));
    EXPECT_TRUE(info.AcBookVersionIID.isNull());
    EXPECT_EQ(info.Description, QStringLiteral("new"));
    EXPECT_EQ(info.DownloadUrl, QStringLiteral("http://h/u.exe"));
    EXPECT_EQ(info.DescHtmlUrl, QStringLiteral("http://h/d"));
    // The answer has nothing for this field, so it keeps what the caller put there.
    EXPECT_EQ(info.Reserved, QStringLiteral("kept"));
}

// The program's id is required. The other attributes may be absent, as the last case shows, but
// one that is present and can't be read makes the whole answer a failure.
TEST(UpgradeInfo, MalformedAnswersAreFailures)
{
    const struct {
        const char* text;
        bool result;
    } cases[] = {
        {"", false},
        {"<r><Version ProgramIID=\"{0E95FABB-0C25", false},  // truncated
        {"<r><Version VersionNum=\"2\"/></r>", false},        // no program
        {"<r><Version ProgramIID=\"not-a-guid\"/></r>", false},
        {"<r><Version ProgramIID=\"{0E95FABB-0C25-4490-BF31-AD12521FBB40}\" VersionNum=\"abc\"/></r>", false},
        {"<r><Version ProgramIID=\"{0E95FABB-0C25-4490-BF31-AD12521FBB40}\" Mustupgrade=\"x\"/></r>", false},
        {"<r><Version ProgramIID=\"{0E95FABB-0C25-4490-BF31-AD12521FBB40}\" AcBookVersionIID=\"?\"/></r>", false},
        {"<r><Version ProgramIID=\"{0E95FABB-0C25-4490-BF31-AD12521FBB40}\"/></r>", true},
    };
    for (const auto& c : cases) {
        TVersionInformation info;
        info.VersionTxt = QStringLiteral("mine");
        EXPECT_EQ(ReadVersionInfo(Parse(c.text), info), c.result) << c.text;
        // None of the texts has a VersionTxt, so the caller's text must survive both the failures
        // and the one answer that is accepted.
        EXPECT_EQ(info.VersionTxt, QStringLiteral("mine")) << c.text;
    }
}

// An upgrade counts only if the stored answer names this program and its number is strictly
// higher: 11.34 against 11.33 does, 11.34 against 11.34 doesn't, and 99 for another program
// doesn't either. A broken or missing file means no upgrade, not an error.
TEST(UpgradeInfo, UpgradeAvailableOnlyForOwnProgramAndHigherVersion)
{
    const QUuid program = QUuid::fromString(kProgram);
    const struct {
        QByteArray file;  // empty: no file
        const char* version;
        bool available;
    } cases[] = {
        {"<r><Version ProgramIID=\"" + kProgram.toLatin1() + "\" VersionNum=\"11.34\"/></r>", "11.33", true},
        {"<r><Version ProgramIID=\"" + kProgram.toLatin1() + "\" VersionNum=\"11.34\"/></r>", "11.34", false},
        {"<r><Version ProgramIID=\"{11111111-2222-3333-4444-555555555555}\" VersionNum=\"99\"/></r>", "11.33", false},
        {"<r><Version ProgramIID=", "1", false},
        {"", "1", false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        if (!c.file.isEmpty()) {
            QFile f(dir.filePath(QStringLiteral("upgrade.xml")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        EXPECT_EQ(IsUpgradeAvailable(dir.path(), program, VersionTextToNumber(QString::fromLatin1(c.version))),
                  c.available)
            << c.file.constData() << " " << c.version;
    }
    // A text that isn't a number gives zero.
    EXPECT_EQ(VersionTextToNumber(QStringLiteral("v11")), Currency());
}

TEST(UpgradeInfo, ReadsFeedBackItems)
{
    TFeedBackDynArray items;
    ASSERT_TRUE(ReadFeedBackItems(
        Parse("<root><Item IID=\"{11111111-2222-3333-4444-555555555555}\" Title=\"t1\" SignName=\"s\" "
              "EstablishTime=\"2024-03-05\" ProcessStatus=\"2\"><Context>c1</Context></Item>"
              "<Item Title=\"t2\" ProcessStatus=\"x\"/></root>"),
        items));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(GUIDToString(items[0].IID), QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    EXPECT_EQ(items[0].Title, QStringLiteral("t1"));
    EXPECT_EQ(items[0].SignName, QStringLiteral("s"));
    EXPECT_EQ(items[0].Context, QStringLiteral("c1"));
    // A date without a time is read as midnight of that day.
    EXPECT_EQ(items[0].EstablishTime, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(items[0].ProcessStatus, 2);
    // The second item lacks an id and a time and has a status that isn't a number. It is still
    // accepted, with a null id, a status of 0 and an invalid time.
    EXPECT_TRUE(items[1].IID.isNull());
    EXPECT_EQ(items[1].ProcessStatus, 0);
    EXPECT_FALSE(items[1].EstablishTime.isValid());

    // Unlike the status, an id or a time that is present but unreadable fails the whole list.
    const struct {
        const char* text;
        bool result;
        int count;
    } cases[] = {
        {"<root/>", true, 0},
        {"", false, 0},
        {"<root><Item IID=\"x\"/></root>", false, 0},
        {"<root><Item EstablishTime=\"2024-13-45\"/></root>", false, 0},
        {"<root><Item Title=\"a\"/><Item", false, 0},
    };
    for (const auto& c : cases) {
        // An item is put in before each call, so a count of 0 shows that the list is emptied on
        // failure too and never keeps old entries.
        items.append(TFeedBackData());
        EXPECT_EQ(ReadFeedBackItems(Parse(c.text), items), c.result) << c.text;
        EXPECT_EQ(items.size(), c.count) << c.text;
    }
}

TEST(UpgradeInfo, QueryAddresses)
{
    const QUuid program = QUuid::fromString(kProgram);
    // The computer code is escaped by the strict rule, so its space becomes %20 and its hyphen
    // %2D, while the braces of the program's id go in as they are. A port is simply part of the
    // host text.
    EXPECT_EQ(FormatCustUpgradeQueryURL(QStringLiteral("h:81"), program, QStringLiteral("11.33"), 12345,
                                        QStringLiteral("中 PC-1")),
              QStringLiteral("http://h:81/Cust_QueryupgradeInfo2.asp?ProgramIID=") + kProgram +
                  QStringLiteral("&ProgramVersion=11.33&ComputerHashCode=12345&ComputerCode=%E4%B8%AD%20PC%2D1"));
    EXPECT_EQ(FormatBackUpgradeQueryURL(QStringLiteral("h"), program, QStringLiteral("11.33"), 7),
              QStringLiteral("http://h/Back_QueryupgradeInfo.asp?ProgramIID=") + kProgram +
                  QStringLiteral("&ProgramVersion=11.33&ComputerHashCode=7"));
    EXPECT_EQ(FormatJokeURL(QStringLiteral("h")), QStringLiteral("http://h/joke.asp"));
}
