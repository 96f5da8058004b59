#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

#include "core/AccountBookShortCut.h"
#include "core/BalloonHint.h"
#include "core/Option.h"
#include "core/BaseElement.h"
#include "core/HashObject.h"
#include "core/InterfaceList.h"
#include "core/ListItemCollection.h"
#include "core/SettingsStore.h"
#include "core/TextRoutines.h"
#include "support/ProgramFixture.h"
#include "support/RecordingProgress.h"
#include "support/TestListRows.h"

namespace {
// A minimal account book whose type is chosen by the test, since the type decides whether the
// program accepts the book. Its fixed name, version and description turn up again in the expected
// messages.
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
    Ref<IInterface> GetAdoConnection() override { return nullptr; }
    QUuid GetBookIID() override { return QUuid(); }
    HResult FillUserNames(QStringList&) override { return E_NOTIMPL; }
    bool CheckUserAccess(const QString&, const QString&, QString&) override { return false; }
    QString GetLocator() override { return QString(); }
};
}

namespace {
// A notice manager that records what it is asked to show.
class TRecordingPopUp : public TInterfacedObject, public IMSNPopUp {
public:
    QList<TMSNMSG> texts;
    QList<TGIFMSG> pictures;
    // Set to false it plays a screen with no space left: the notice is refused and not recorded.
    bool room = true;
    bool ShowPopUp(const TMSNMSG& message) override
    {
        if (room)
            texts << message;
        return room;
    }
    bool ShowGifPopUp(const TGIFMSG& message) override
    {
        if (room)
            pictures << message;
        return room;
    }
};

// A program that records the links it is asked to follow.
class TLinkRecordingProgram : public TTestProgram {
public:
    QStringList links;
    bool HandleLink(const QString& link) override
    {
        links << link;
        // The link is passed on after recording, so the program still follows it as usual.
        return TTestProgram::HandleLink(link);
    }
};

// An object whose hash the test sets by hand, so that it can be made to match a given text or not.
class THashedText : public TInterfacedObject, public IHashObject {
public:
    int hash = 0;
    int GetHash() override { return hash; }
};

// A list row that is disabled.
class TDisabledRow : public TTestListRow, public virtual IBaseElement {
public:
    using TTestListRow::TTestListRow;
    // A negative status is how a row says that it is disabled; the picker must not choose such a
    // row on its own.
    int GetStatus() override { return -1; }
};

// Keeps the given order, which the tests rely on when they fetch items by index.
Ref<IInterfaceList> ListOf(std::initializer_list<Ref<IInterface>> items)
{
    auto list = std::make_shared<TInterfaceList>();
    for (const auto& item : items)
        list->Add(item);
    return list;
}

class ProgramTest : public ProgramFixture {
protected:
    void TearDown() override
    {
        // The hooks are static and outlive the test, and the installed lambdas refer to local
        // variables that are gone by now. Without this reset a later test could call into them.
        TTindarelProgam::SetPopUpFactory({});
        TTindarelProgam::SetElementPicker({});
        TTindarelProgam::SetProgressFactories({}, {});
        ProgramFixture::TearDown();
    }
};
}  // namespace

TEST_F(ProgramTest, StartsWithConstantsLockAndDataFolder)
{
    EXPECT_EQ(program->GetIID(), program->GetProgramIID());
    EXPECT_FALSE(program->GetIID().isNull());
    EXPECT_EQ(program->GetCaption(), QStringLiteral("测试程序"));
    EXPECT_EQ(program->GetHint(), QStringLiteral("Tindarel管理软件 之 测试程序，www.tindarel.com"));
    EXPECT_EQ(program->GetTypeName(), QStringLiteral("主程序"));
    // Raw currency values carry four decimals, so 112500 is version 11.25.
    EXPECT_EQ(program->GetVersionNumber(), Currency::FromRaw(112500));
    ASSERT_NE(program->InstanceLock(), nullptr);
    EXPECT_TRUE(program->InstanceLock()->isLocked());
    // The lock path contains the program's own id, so different programs do not lock each other
    // out.
    EXPECT_TRUE(program->InstanceLockPath().contains(GUIDToString(program->GetIID())));
    EXPECT_EQ(program->GetDataPath(), dir.filePath(QStringLiteral("data/TTestProgram")));
    ASSERT_TRUE(program->GetOption());
    // The data folder must already exist on disk, not just be named.
    EXPECT_TRUE(QFileInfo(program->GetDataPath()).isDir());
    // The framework keeps no image list of its own.
    EXPECT_EQ(program->GetImageListManager(), nullptr);
    EXPECT_EQ(program->GetImageListManagerFor(std::make_shared<TInterfacedObject>()), nullptr);
}

TEST_F(ProgramTest, FormatsAndSplitsLocators)
{
    // Kinds 1 to 3 choose the prefix, and the kinds just outside that range give an empty text
    // instead of a locator without a prefix.
    const struct { int kind; const char* expected; } cases[] = {
        {1, "JET4:srv1,1433|db"}, {2, "SRV:srv1,1433|db"}, {3, "LITE:srv1,1433|db"}, {0, ""}, {4, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(program->FormatUNC(QStringLiteral("srv1,1433|db"), c.kind), QString::fromUtf8(c.expected)) << c.kind;
    auto srv = TAccountBookElementShortCut::Make(program, QStringLiteral("SRV:srv1|db"));
    // The shown text drops the prefix for SRV, but a LITE locator is shown whole.
    EXPECT_EQ(srv->GetUNCText(), QStringLiteral("srv1|db"));
    auto lite = TAccountBookElementShortCut::Make(program, QStringLiteral("LITE:/tmp/a.db"));
    EXPECT_EQ(lite->GetUNCText(), QStringLiteral("LITE:/tmp/a.db"));
}

TEST_F(ProgramTest, FormatsValuesByColumnFlags)
{
    // The high bits choose the format: 0x40000000 a grouped number, 0x20000000 money with two
    // decimals, 0x80000000 a date. The low bit 4 turns a number into a percentage, so 0.25 gives
    // 25.00%. Raw -12345678 is -1234.5678 and rounds to -1,234.57. The date 1899-12-30 is day zero
    // and counts as no date. Text that is no number passes through unchanged.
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
        // Preset so that a call which writes nothing would be noticed, above all for the empty
        // date.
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
    // The reason is an output as well: agreeing clears what the caller had in it.
    EXPECT_TRUE(reason.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].flags, 52);
    answer = MsgBox::IdNo;
    EXPECT_FALSE(program->AskYesNo(QStringLiteral("删除?"), QStringLiteral("确认"), reason));
    EXPECT_EQ(ProgramMessageBox(QStringLiteral("t"), QStringLiteral("c"), 64), MsgBox::IdNo);
    // Two questions and one direct box; each went through the same path and was recorded.
    EXPECT_EQ(messages.size(), 3);
}

TEST_F(ProgramTest, TestsAccountBooksWithTheirMessages)
{
    // The opener decides by locator: "SRV:good" yields a book of the program's own type,
    // "SRV:other" one of a fresh random type, and other locators yield nothing.
    program->opener = [this](const QString& locator) -> Ref<IAccountBookInfoElement> {
        if (locator == u"SRV:good")
            return std::make_shared<TBookInfo>(program->bookType);
        if (locator == u"SRV:other")
            return std::make_shared<TBookInfo>(NewGUID());
        return nullptr;
    };
    // The result is true when something is wrong and false when the book is fine, the reverse of
    // what the name suggests. Callers must not read it as success.
    EXPECT_TRUE(program->TestAccountBook(QStringLiteral("SRV:none")));
    EXPECT_EQ(messages.last().text, QStringLiteral("帐套测试错误\r\nSRV:none"));
    EXPECT_EQ(messages.last().flags, 48);
    EXPECT_FALSE(program->TestAccountBook(QStringLiteral("SRV:good")));
    EXPECT_EQ(messages.last().text, QStringLiteral("总账\r\n版本11.0\r\n说明\r\n帐套测试正确"));
    EXPECT_EQ(messages.last().flags, 64);
    EXPECT_TRUE(program->TestAccountBook(QStringLiteral("SRV:other")));
    // The book opens, so its details are shown, but its type is foreign to the program and the
    // test still counts as failed.
    EXPECT_EQ(messages.last().text, QStringLiteral("总账\r\n版本11.0\r\n说明\r\n帐套不能被该程序解析,"));
    EXPECT_EQ(messages.last().caption, program->GetTitle());
}

TEST_F(ProgramTest, HandsOutNoPickerAndNoSinkUntilProvided)
{
    // Starts out non-null to show that a refused selection clears the output.
    Ref<IInterface> picked = program;
    EXPECT_EQ(program->SelectElement(program, QStringLiteral("a"), picked), E_NOTIMPL);
    EXPECT_EQ(picked, nullptr);
    Ref<IInterfaceList> many;
    EXPECT_EQ(program->SelectElements(program, QString(), many), E_NOTIMPL);
    // Empties the factories explicitly, so that no progress sink can be made whatever was
    // installed before.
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
    // A second program with a resource folder; the first has none and therefore leaves the text
    // alone.
    auto withRes = MakeProgram(dir.filePath(QStringLiteral("res")));
    QString text = QStringLiteral("unchanged");
    program->LoadHtmlResource(QStringLiteral("Card.htm"), text);
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    withRes->LoadHtmlResource(QStringLiteral("Card.htm"), text);
    EXPECT_EQ(text, QStringLiteral("<p>卡片</p>"));
    // A template named without its extension is its .htm file; a missing one is an error.
    text.clear();
    withRes->LoadHtmlResource(QStringLiteral("Card"), text);
    EXPECT_EQ(text, QStringLiteral("<p>卡片</p>"));
    EXPECT_THROW(withRes->LoadHtmlResource(QStringLiteral("NoCard"), text), std::runtime_error);
    // A missing picture is reported by a null bitmap, unlike a missing template, which throws.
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
    // Orientation is still 1 in saved, so the 0 read back comes from the custom paper and not from
    // the value handed in.
    saved.PaperType = pCustom;
    program->SavePrintPaper(saved);
    program->LoadPrintPaper(loaded);
    EXPECT_EQ(loaded.Orientation, 0);
    TMarginsMM margins;
    // A separately built option on the program's key finds the margins, so the paper settings and
    // the print options share one store.
    EXPECT_TRUE(TOption(program->GetRegistryKey()).ReadPrintMargins(margins));
    EXPECT_EQ(margins.Left, 7);
}

TEST_F(ProgramTest, BalloonsAtControlsAndPoints)
{
    QWidget window;
    // The edit belongs to window, which deletes it; it must not be deleted separately.
    auto* edit = new QLineEdit(&window);
    window.show();
    program->ShowControlBalloon(edit, QStringLiteral("错误"), QStringLiteral("金额不对\r\n请重填"));
    auto* balloon = program->Balloon();
    EXPECT_TRUE(balloon->IsShown());
    EXPECT_EQ(balloon->AutoCloseMode, TAutoCloseMode::acAction);
    // The text shown has plain line feeds in place of the CR LF pair that was passed.
    EXPECT_EQ(balloon->ShownText(), QStringLiteral("金额不对\n请重填"));
    EXPECT_EQ(balloon->CloseInterval(), 2000);
    // The icon number 9 ends up as bfInfo. Note the argument order: here the title comes last,
    // while ShowControlBalloon takes it before the text.
    program->ShowBalloonAt(10, 20, 9, QStringLiteral("提示"), QStringLiteral("标题"));
    EXPECT_EQ(balloon->BalloonIcon, TBalloonFlags::bfInfo);
    EXPECT_EQ(balloon->TipPoint(), QPoint(10, 20));
    EXPECT_EQ(balloon->Title(), QStringLiteral("标题"));
}

TEST_F(ProgramTest, WebConnectionComputerAndQueriesOfTheUpdateServer)
{
    auto web = program->GetWebConnection();
    ASSERT_TRUE(web);
    // Repeated calls return the same object, for the connection as for the computer below.
    EXPECT_EQ(program->GetWebConnection(), web);
    ASSERT_TRUE(program->GetComputer());
    EXPECT_EQ(program->GetComputer(), program->GetComputer());

    // The server has to be stored first, because the addresses below are built from the option.
    program->GetOption()->SetUpdateServer(QStringLiteral("updates.test"));
    const QString back = program->GetBackUpgradeQueryURL();
    EXPECT_TRUE(back.startsWith(QStringLiteral("http://updates.test/Back_QueryupgradeInfo.asp?ProgramIID=")))
        << back.toStdString();
    EXPECT_TRUE(back.contains(QStringLiteral("ProgramVersion=") + program->GetVersion())) << back.toStdString();
    // The query identifies the computer by the same hash that GetComputer() reports.
    EXPECT_TRUE(back.contains(QStringLiteral("ComputerHashCode=%1").arg(program->GetComputer()->GetHashCode())))
        << back.toStdString();
    EXPECT_TRUE(program->GetJokeURL().startsWith(QStringLiteral("http://updates.test/"))) << program->GetJokeURL().toStdString();
    // No saved upgrade answer: nothing to offer.
    EXPECT_FALSE(program->IsUpgradeAvailable());
}

TEST_F(ProgramTest, NoticesGoToTheRegisteredManagerAndItsLinksComeBackToTheProgram)
{
    TMSNMSG text;
    text.Kind = NoticeKind::Information;
    text.Title = QStringLiteral("升级11.5");
    TGIFMSG picture;
    picture.Picture = QStringLiteral("http://updates.test/a.gif");
    // No notice manager yet: nothing can be shown, and the program says so.
    EXPECT_FALSE(program->PopupMessage2(text));
    EXPECT_FALSE(program->PopupMessage(picture));

    // This program is not the one from the fixture, so it has to be initialized by hand before
    // use.
    auto linked = std::make_shared<TLinkRecordingProgram>();
    linked->Initialize();
    auto popUp = std::make_shared<TRecordingPopUp>();
    int made = 0;
    TPopUpLinkHandler clicked;
    // Stands in for the notice layer: it counts how often a manager is made and keeps the click
    // handler, so that the test can click later.
    TTindarelProgam::SetPopUpFactory([&](TPopUpLinkHandler onUrlClick) -> Ref<IMSNPopUp> {
        ++made;
        clicked = std::move(onUrlClick);
        return popUp;
    });
    EXPECT_TRUE(linked->PopupMessage2(text));
    EXPECT_TRUE(linked->PopupMessage(picture));
    // The manager is made on first use and kept, so two notices lead to one factory call.
    EXPECT_EQ(made, 1);
    ASSERT_EQ(popUp->texts.size(), 1);
    EXPECT_EQ(popUp->texts[0].Title, QStringLiteral("升级11.5"));
    ASSERT_EQ(popUp->pictures.size(), 1);
    EXPECT_EQ(popUp->pictures[0].Picture, picture.Picture);
    // A notice that finds no room is refused.
    popUp->room = false;
    EXPECT_FALSE(linked->PopupMessage2(text));
    // A "zuride:" link clicked in a notice is the program's to follow.
    ASSERT_TRUE(clicked);
    clicked(QStringLiteral("zuride:update"));
    EXPECT_EQ(linked->links, QStringList{QStringLiteral("zuride:update")});
    // Once the program is gone a late click does nothing.
    linked.reset();
    // popUp and the handler outlive the program, so the handler must neither keep the program
    // alive nor use it unchecked. There is nothing left to compare; the call just has to return.
    clicked(QStringLiteral("zuride:update"));
}

TEST_F(ProgramTest, HashesAndTheIdentityOfTheComputer)
{
    auto hashed = std::make_shared<THashedText>();
    const QString xml = QStringLiteral("<InstallmentSet><Row Amount=\"1.5\"/></InstallmentSet>");
    // The object claims the hash of exactly this text, as if it had been saved from it.
    hashed->hash = static_cast<int>(TextHashCode(xml));
    // Besides the match there are three ways to fail: one added blank changes the text's hash, the
    // list row offers no hash, and there is no object at all. The last two must give false instead
    // of failing.
    const struct Case {
        QString text;
        Ref<IInterface> object;
        bool matches;
    } cases[] = {{xml, hashed, true},
                 {xml + u' ', hashed, false},
                 {xml, std::make_shared<TTestListRow>(QStringLiteral("行"), 1), false},
                 {xml, nullptr, false}};
    for (const auto& c : cases)
        EXPECT_EQ(program->HashMatches(c.text, c.object), c.matches) << c.text.toStdString();

    EXPECT_EQ(program->GetCpuIDText(), program->GetComputer()->GetCpuIDText());
    EXPECT_FALSE(program->GetComputerName().isEmpty());
    EXPECT_EQ(program->GetComputerName(), program->GetComputer()->GetComputerName());
}

TEST_F(ProgramTest, FilterCollectionsKeepTheirCaptionItemsAndPage)
{
    auto a = std::make_shared<TTestListRow>(QStringLiteral("甲"), 1);
    auto b = std::make_shared<TTestListRow>(QStringLiteral("乙"), 2);
    auto items = ListOf({a, b});
    // An empty caption is replaced by a default one. The grid collection also repeats its caption
    // as the hint, which the plain collection leaves empty.
    const struct Case {
        bool grid;
        QString caption, shownCaption, hint;
        int kind;
    } cases[] = {{false, QStringLiteral("客户过滤"), QStringLiteral("客户过滤"), QString(), ViewKindCellView},
                 {false, QString(), QStringLiteral("搜索过滤结果"), QString(), ViewKindCellView},
                 {true, QStringLiteral("网格过滤"), QStringLiteral("网格过滤"), QStringLiteral("网格过滤"), ViewKindGridView}};
    for (const auto& c : cases) {
        auto collection = c.grid ? program->NewGridFilterCollection(c.caption, items, nullptr)
                                 : program->NewFilterCollection(c.caption, items, nullptr);
        ASSERT_TRUE(collection) << c.caption.toStdString();
        auto element = query<IElement>(collection);
        ASSERT_TRUE(element);
        EXPECT_EQ(element->GetCaption(), c.shownCaption);
        EXPECT_EQ(element->GetHint(), c.hint);
        EXPECT_EQ(query<IViewElement>(collection)->GetViewKind(), c.kind);
        ASSERT_EQ(collection->GetItems()->Count(), 2);
        // Both sides are compared as IInterface references, so this checks that it is the same
        // object and that the order was kept.
        EXPECT_EQ(collection->GetItems()->Get(1), RefOf(b.get()));
    }
    // Selected ranges belong to the grid layer, which is not here.
    EXPECT_EQ(program->NewSelectedRange(items, nullptr), nullptr);
}

TEST_F(ProgramTest, PickersTakeFoldersAndCollectionsAndAnOnlyMatchAtOnce)
{
    auto progress = std::make_shared<RecordingProgress>();
    // Only the first factory is set; it returns one shared recorder, so the progress steps can be
    // examined after the call.
    TTindarelProgam::SetProgressFactories([progress] { return progress; }, {});
    struct Call {
        Ref<IInterface> source;
        QString word;
        // -1 stands for no list of matches being handed over, which differs from an empty list
        // with 0.
        int found = -1;
        bool multi = false;
    };
    QList<Call> calls;
    // Hides the fixture's message box answer within this test. It is what the picker window
    // returns, and null means that the user cancelled.
    Ref<IInterface> answer;
    // Plays the window: it notes the request and returns answer as a one-item list with S_OK, or
    // no list with S_FALSE.
    TTindarelProgam::SetElementPicker([&](const Ref<IProgram>&, const Ref<IInterface>& source, const QString& word,
                                          const Ref<IInterfaceList>& found, bool multi, Ref<IInterfaceList>& elements) {
        calls.append({source, word, found ? found->Count() : -1, multi});
        elements = answer ? ListOf({answer}) : nullptr;
        return answer ? S_OK : S_FALSE;
    });
    auto apple = std::make_shared<TTestListRow>(QStringLiteral("苹果"), 1);
    auto apricot = std::make_shared<TTestListRow>(QStringLiteral("杏子果"), 2);
    auto pear = std::make_shared<TDisabledRow>(QStringLiteral("梨"), 3);
    auto fruit = TFilterCollection::CreateFromList(ListOf({apple, apricot, pear}).get(), QStringLiteral("水果"));

    // Neither a folder nor a collection: nothing to pick from.
    Ref<IInterface> picked = apple;
    // picked held apple before the call, so the null afterwards shows that it is cleared on
    // S_FALSE too.
    EXPECT_EQ(program->SelectElement(apple, QString(), picked), S_FALSE);
    EXPECT_EQ(picked, nullptr);
    EXPECT_EQ(program->SelectElement(nullptr, QString(), picked), S_FALSE);
    EXPECT_TRUE(calls.isEmpty());

    // One enabled match is taken without a window.
    EXPECT_EQ(program->SelectElement(fruit, QStringLiteral("苹"), picked), S_OK);
    EXPECT_EQ(picked, RefOf(apple.get()));
    EXPECT_TRUE(calls.isEmpty());
    // The search announces itself once, and the depth of 0 shows that every begun step was also
    // ended.
    EXPECT_EQ(progress->begun, QStringList{QStringLiteral("初始化")});
    EXPECT_EQ(progress->depth, 0);

    // A disabled only match, or two matches, go to the window with what was found.
    answer = apricot;
    // 梨 finds the disabled pear alone, 果 finds both 苹果 and 杏子果, and an empty word starts no
    // search, so the window gets no list.
    const struct Case {
        QString word;
        int found;
    } cases[] = {{QStringLiteral("梨"), 1}, {QStringLiteral("果"), 2}, {QString(), -1}};
    for (const auto& c : cases) {
        // Cleared each round so that the size and calls[0] refer to the current case.
        calls.clear();
        EXPECT_EQ(program->SelectElement(fruit, c.word, picked), S_OK) << c.word.toStdString();
        EXPECT_EQ(picked, RefOf(apricot.get()));
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].source, RefOf(fruit.get()));
        EXPECT_EQ(calls[0].word, c.word);
        EXPECT_EQ(calls[0].found, c.found) << c.word.toStdString();
        EXPECT_FALSE(calls[0].multi);
    }
    Ref<IInterfaceList> many;
    EXPECT_EQ(program->SelectElements(fruit, QStringLiteral("果"), many), S_OK);
    ASSERT_TRUE(many);
    // The result is what the window returned, one element, and not the two matches it was offered.
    EXPECT_EQ(many->Count(), 1);
    EXPECT_TRUE(calls.last().multi);
    // Cancelled in the window.
    answer.reset();
    EXPECT_EQ(program->SelectElement(fruit, QString(), picked), S_FALSE);
    EXPECT_EQ(picked, nullptr);
}
