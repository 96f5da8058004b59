#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

#include "core/AccountBookShortCut.h"
#include "core/BalloonHint.h"
#include "core/Option.h"
#include "core/SettingsStore.h"
#include "support/ProgramFixture.h"

namespace {
class TBookInfo : public TInterfacedObject, public IAccountBookInfoElement {
public:
    QUuid type;
    explicit TBookInfo(QUuid t) : type(t) {}
    QUuid GetTypeIID() override { return type; }
    QString GetName() override { return QStringLiteral("总账"); }
    QString GetVersion() override { return QStringLiteral("11.0"); }
    QString GetDescription() override { return QStringLiteral("说明"); }
    QString GetCaption() override { return GetName(); }
    QUuid GetIID() override { return QUuid(); }
    Ref<IInterface> GetDataConn() override { return nullptr; }
    QUuid GetBookIID() override { return QUuid(); }
    HResult FillUserNames(QStringList&) override { return E_NOTIMPL; }
    bool CheckUserAccess(const QString&, const QString&, QString&) override { return false; }
    QString GetLocator() override { return QString(); }
};
}

using ProgramTest = ProgramFixture;

TEST_F(ProgramTest, StartsWithConstantsLockAndDataFolder)
{
    EXPECT_EQ(program->GetIID(), program->GetProgramIID());
    EXPECT_FALSE(program->GetIID().isNull());
    EXPECT_EQ(program->GetCaption(), QStringLiteral("测试程序"));
    EXPECT_EQ(program->GetHint(), QStringLiteral("Tindarel管理软件 之 测试程序，www.tindarel.com"));
    EXPECT_EQ(program->GetTypeName(), QStringLiteral("主程序"));
    EXPECT_EQ(program->GetVersionNumber(), Currency::FromRaw(112500));
    ASSERT_NE(program->InstanceLock(), nullptr);
    EXPECT_TRUE(program->InstanceLock()->isLocked());
    EXPECT_TRUE(program->InstanceLockPath().contains(GUIDToString(program->GetIID())));
    EXPECT_EQ(program->GetDataPath(), dir.filePath(QStringLiteral("data/TTestProgram")));
    ASSERT_TRUE(program->GetOption());
    EXPECT_TRUE(QFileInfo(program->GetDataPath()).isDir());
}

TEST_F(ProgramTest, FormatsAndSplitsLocators)
{
    const struct { int kind; const char* expected; } cases[] = {
        {1, "JET4:srv1,1433|db"}, {2, "SRV:srv1,1433|db"}, {3, "LITE:srv1,1433|db"}, {0, ""}, {4, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(program->FormatUNC(QStringLiteral("srv1,1433|db"), c.kind), QString::fromUtf8(c.expected)) << c.kind;
    auto srv = TAccountBookElementShortCut::Make(program, QStringLiteral("SRV:srv1|db"));
    EXPECT_EQ(srv->GetUNCText(), QStringLiteral("srv1|db"));
    auto lite = TAccountBookElementShortCut::Make(program, QStringLiteral("LITE:/tmp/a.db"));
    EXPECT_EQ(lite->GetUNCText(), QStringLiteral("LITE:/tmp/a.db"));
}

TEST_F(ProgramTest, FormatsValuesByColumnFlags)
{
    const struct { unsigned flags; QVariant value; const char* expected; } cases[] = {
        {0x40000004u, 0.25, "25.00%"},
        {0x40000000u, 1234567.125, "1,234,567.125"},
        {0x40000000u, QStringLiteral("n/a"), "n/a"},
        {0x20000000u, 1234.5, "1,234.50"},
        {0x20000000u, QVariant::fromValue(Currency::FromRaw(-12345678)), "-1,234.57"},
        {0x80000000u, QDateTime(QDate(1899, 12, 30), QTime(0, 0)), ""},
        {0x80000000u, QDateTime(QDate(2012, 1, 15), QTime(0, 0)), "2012-01-15"},
        {0x10000000u, QStringLiteral("text"), "text"},
    };
    for (const auto& c : cases) {
        QString text = QStringLiteral("old");
        program->FormatValue(c.flags, c.value, text);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.flags;
    }
}

TEST_F(ProgramTest, MessageBoxesGoThroughTheSeam)
{
    answer = MsgBox::IdYes;
    QString reason = QStringLiteral("x");
    EXPECT_TRUE(program->AskYesNo(QStringLiteral("删除?"), QStringLiteral("确认"), reason));
    EXPECT_TRUE(reason.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].flags, 52);
    answer = MsgBox::IdNo;
    EXPECT_FALSE(program->AskYesNo(QStringLiteral("删除?"), QStringLiteral("确认"), reason));
    EXPECT_EQ(ProgramMessageBox(QStringLiteral("t"), QStringLiteral("c"), 64), MsgBox::IdNo);
    EXPECT_EQ(messages.size(), 3);
}

TEST_F(ProgramTest, TestsAccountBooksWithTheirMessages)
{
    program->opener = [this](const QString& locator) -> Ref<IAccountBookInfoElement> {
        if (locator == u"SRV:good")
            return std::make_shared<TBookInfo>(program->bookType);
        if (locator == u"SRV:other")
            return std::make_shared<TBookInfo>(NewGUID());
        return nullptr;
    };
    EXPECT_TRUE(program->TestAccountBook(QStringLiteral("SRV:none")));
    EXPECT_EQ(messages.last().text, QStringLiteral("帐套测试错误\r\nSRV:none"));
    EXPECT_EQ(messages.last().flags, 48);
    EXPECT_FALSE(program->TestAccountBook(QStringLiteral("SRV:good")));
    EXPECT_EQ(messages.last().text, QStringLiteral("总账\r\n版本11.0\r\n说明\r\n帐套测试正确"));
    EXPECT_EQ(messages.last().flags, 64);
    EXPECT_TRUE(program->TestAccountBook(QStringLiteral("SRV:other")));
    EXPECT_EQ(messages.last().text, QStringLiteral("总账\r\n版本11.0\r\n说明\r\n帐套不能被该程序解析,"));
    EXPECT_EQ(messages.last().caption, program->GetTitle());
}

TEST_F(ProgramTest, HandsOutNoPickerAndNoSinkUntilProvided)
{
    Ref<IInterface> picked = program;
    EXPECT_EQ(program->SelectElement(program, QStringLiteral("a"), picked), E_NOTIMPL);
    EXPECT_EQ(picked, nullptr);
    Ref<IInterfaceList> many;
    EXPECT_EQ(program->SelectElements(program, QString(), many), E_NOTIMPL);
    TTindarelProgam::SetProgressFactories({}, {});
    EXPECT_EQ(program->NewProgressCallback(), nullptr);
    EXPECT_EQ(program->ShowAbout(), E_NOTIMPL);
}

TEST_F(ProgramTest, LinksAndResources)
{
    // "zuride:" exactly; "update" in any case.
    EXPECT_TRUE(program->HandleLink(QStringLiteral("zuride:UpDate")));
    EXPECT_FALSE(program->HandleLink(QStringLiteral("ZURIDE:update")));
    EXPECT_FALSE(program->HandleLink(QStringLiteral("zuride:Path\\x")));  // no main window

    QDir(dir.path()).mkpath(QStringLiteral("res"));
    QFile f(dir.filePath(QStringLiteral("res/Card.htm")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<p>卡片</p>").toUtf8());
    f.close();
    auto withRes = MakeProgram(dir.filePath(QStringLiteral("res")));
    QString text = QStringLiteral("unchanged");
    program->LoadHtmlResource(QStringLiteral("Card.htm"), text);
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    withRes->LoadHtmlResource(QStringLiteral("Card.htm"), text);
    EXPECT_EQ(text, QStringLiteral("<p>卡片</p>"));
    EXPECT_TRUE(withRes->LoadBitmapResource(QStringLiteral("ProgLogo")).isNull());
}

TEST_F(ProgramTest, PrintPaperRoundTripsAndCustomPaperIsPortrait)
{
    TPageSetupRec saved;
    saved.PaperType = 9;
    saved.Orientation = 1;
    saved.Left = 7;
    saved.Bottom = 22;
    program->SavePrintPaper(saved);
    TPageSetupRec loaded;
    program->LoadPrintPaper(loaded);
    EXPECT_EQ(loaded.Orientation, 1);
    EXPECT_EQ(loaded.Left, 7);
    EXPECT_EQ(loaded.Bottom, 22);
    saved.PaperType = PaperTypeCustom;
    program->SavePrintPaper(saved);
    program->LoadPrintPaper(loaded);
    EXPECT_EQ(loaded.Orientation, 0);
    TMarginsMM margins;
    EXPECT_TRUE(TOption(program->GetRegistryKey()).ReadPrintMargins(margins));
    EXPECT_EQ(margins.Left, 7);
}

TEST_F(ProgramTest, BalloonsAtControlsAndPoints)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    window.show();
    program->ShowControlBalloon(edit, QStringLiteral("错误"), QStringLiteral("金额不对\r\n请重填"));
    auto* balloon = program->Balloon();
    EXPECT_TRUE(balloon->IsShown());
    EXPECT_EQ(balloon->AutoCloseMode, TAutoCloseMode::acAction);
    EXPECT_EQ(balloon->ShownText(), QStringLiteral("金额不对\n请重填"));
    EXPECT_EQ(balloon->CloseInterval(), 2000);
    program->ShowBalloonAt(10, 20, 9, QStringLiteral("提示"), QStringLiteral("标题"));
    EXPECT_EQ(balloon->BalloonIcon, TBalloonFlags::bfInfo);
    EXPECT_EQ(balloon->TipPoint(), QPoint(10, 20));
    EXPECT_EQ(balloon->Title(), QStringLiteral("标题"));
}

TEST_F(ProgramTest, WebConnectionComputerAndQueriesOfTheUpdateServer)
{
    auto web = program->GetWebConnection();
    ASSERT_TRUE(web);
    EXPECT_EQ(program->GetWebConnection(), web);
    ASSERT_TRUE(program->GetComputer());
    EXPECT_EQ(program->GetComputer(), program->GetComputer());

    program->GetOption()->SetUpdateServer(QStringLiteral("updates.test"));
    const QString back = program->GetBackUpgradeQueryURL();
    EXPECT_TRUE(back.startsWith(QStringLiteral("http://updates.test/Back_QueryupgradeInfo.asp?ProgramIID=")))
        << back.toStdString();
    EXPECT_TRUE(back.contains(QStringLiteral("ProgramVersion=") + program->GetVersion())) << back.toStdString();
    EXPECT_TRUE(back.contains(QStringLiteral("ComputerHashCode=%1").arg(program->GetComputer()->GetHashCode())))
        << back.toStdString();
    EXPECT_TRUE(program->GetJokeURL().startsWith(QStringLiteral("http://updates.test/"))) << program->GetJokeURL().toStdString();
    // No saved upgrade answer: nothing to offer.
    EXPECT_FALSE(program->IsUpgradeAvailable());
}
