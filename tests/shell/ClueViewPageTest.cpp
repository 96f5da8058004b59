// The relation-diagram page over documents of a real SQLite book whose
// work-flow links are rows of RWorkFlowLog: the cards and arrows shown,
// clicks on cards (another diagram, the element itself, nothing), copying the
// whole picture, reusing the page for another element, clicks that arrive
// while a diagram is still being read, and a screenshot.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

#include "core/Guid.h"
#include "core/MD5.h"
#include "core/OrvikDataView.h"
#include "grid/ClueOp.h"
#include "data/RaveltoClueViewElement.h"
#include "data/RvAccountBookElement.h"
#include "data/SqliteBookCreator.h"
#include "grid/CluePart_Arr.h"
#include "grid/CluePart_Dest.h"
#include "grid/CluePart_Source.h"
#include "grid/CluePart_Target.h"
#include "shell/FrmViewPage_Clue.h"
#include "support/ProgramFixture.h"
#include "support/RecordingProgress.h"
#include "support/TestText.h"
#include "support/TestViewWindow.h"
#include "support/WaitFor.h"
#include "support/FixtureWrites.h"

namespace {

// Fixed identifiers for the two kinds of document. They are written into the link rows and are
// also the names under which the kinds are registered in the book, so both sides have to use the
// same values.
const QUuid kAgreement{QStringLiteral("{7D7F7A51-1C55-4D1D-9D0E-5E1A0C0B0A01}")};
const QUuid kDelivery{QStringLiteral("{7D7F7A51-1C55-4D1D-9D0E-5E1A0C0B0A02}")};

// A document of the test's own: its work-flow links are read from the book.
class TFlowDocument : public TInterfacedObject, public virtual IClueElement, public virtual IViewElement {
public:
    // New for each document, so link rows and paths of one document cannot match another's.
    QUuid iid = NewGUID();
    QUuid kind;
    QString sn, typeName;
    // Weak, because the book holds the kinds and these hold the documents; a strong reference back
    // would keep all of them alive. The methods below therefore have to lock it and cope with a
    // book that is gone.
    std::weak_ptr<IRvAccountBookElement> book;
    // Following elements without links (a register element among them).
    Ref<IInterfaceList> extraDests;

    QUuid GetIID() override { return iid; }
    QString GetCaption() override { return sn; }
    QString GetHint() override { return sn + QStringLiteral(" 的摘要"); }
    QString GetTypeName() override { return typeName; }
    int GetViewKind() override { return ViewKindHtml; }
    void GetViewData(QVariant& data) override { data = sn; }
    // Finds the link row that names this document as its destination. No book, no connection and
    // no such row all give null, which the page takes as a document without a source card.
    Ref<IClueLine> GetSourceLine() override
    {
        auto b = book.lock();
        auto conn = b ? b->GetDataConn() : nullptr;
        if (!conn)
            return nullptr;
        // The first document of a flow came from nothing.
        const QVariant link =
            conn->QueryValue(QStringLiteral("select IID From RWorkFlowLog where VDestIID=%1 LIMIT 1;").arg(conn->GuidToSql(iid)));
        // Both forms of "nothing found" are handled, a null value and an empty text, before the
        // value is turned into a GUID.
        if (link.isNull() || link.toString().isEmpty())
            return nullptr;
        return query<IClueLine>(b->GetWorkFlowLog(FieldValue::ToGuid(link)));
    }
    HResult GetFriends(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list) override
    {
        // S_OK with a null list means there are none; it is not an error. GetOtherLines does the
        // same.
        list.reset();
        return S_OK;
    }
    HResult GetOtherLines(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list) override
    {
        list.reset();
        return S_OK;
    }
    HResult GetLines(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list) override
    {
        // The list is made before anything can fail, so a caller that gets E_FAIL still holds an
        // empty list and not the contents of an earlier call.
        list = std::make_shared<TInterfaceList>();
        auto b = book.lock();
        auto conn = b ? b->GetDataConn() : nullptr;
        QStringList links;
        // Sorting by the destination's number fixes the order of the cards: JC-2024-002 comes
        // before JC-2024-003, and the tests count on dests[0] being first and dests[1] being
        // second.
        if (!conn || conn->ReadIntoList(QStringLiteral("select IID From RWorkFlowLog where VSourceIID=%1 order by VDestSN;")
                                            .arg(conn->GuidToSql(iid)),
                                        links) != S_OK)
            return E_FAIL;
        // The rows give just identifiers; the book turns each into a line object. A row that
        // yields no clue line is left out rather than making the whole call fail.
        for (const QString& link : links)
            if (auto line = query<IClueLine>(b->GetWorkFlowLog(StringToGUIDOrNull(link))))
                list->Add(line);
        return S_OK;
    }
    HResult GetDestElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list) override
    {
        // Null unless a test sets it, so most documents have just the destinations found through
        // their link rows.
        list = extraDests;
        return S_OK;
    }
};

// The documents of one kind, found by the book's paths "{kind}.items[{IID}]".
class TFlowKind : public TInterfacedObject, public virtual IUniqueObject, public virtual ISyntax {
public:
    QUuid kind;
    QList<Ref<TFlowDocument>> documents;
    QUuid GetIID() override { return kind; }
    Ref<IInterface> GetChild(const QString& segment) override
    {
        // The segment has to match the text form of the identifier exactly. The documents are
        // searched at each call, so those added after the kind was registered are found too; an
        // unknown segment gives null.
        for (const auto& d : documents)
            if (segment == QStringLiteral("items[%1]").arg(GUIDToString(d->iid)))
                return d;
        return nullptr;
    }
    std::int64_t GetLastAccess() override { return 0; }
};

// A user who may see every kind.
class TFlowUser : public TInterfacedObject, public virtual IAccountElement {
public:
    QUuid iid;
    QUuid GetIID() override { return iid; }
    Ref<IInterface> GetAccountBook() override { return nullptr; }
    QString GetUserName() override { return QStringLiteral("li"); }
    QString GetNikeName() override { return QStringLiteral("李四"); }
    QString GetComments() override { return QString(); }
    QUuid GetLinkManIID() override { return QUuid(); }
    QString GetDisplayName() override { return GetNikeName(); }
    int GetStatus() override { return 0; }
    Ref<IInterfaceList> GetAuthorityList() override { return nullptr; }
    // All three right checks agree, so that no card can be missing because of the user's rights.
    bool HasRight(const QUuid&) override { return true; }
    bool CheckRight(const QUuid&, int) override { return true; }
    bool HasAnyRight(const QUuid&) override { return true; }
};

// A real account book in which the parts that would need the full program are replaced: the
// account and the tree of modules. Connection, login and work-flow links are those of
// TRvAccountBookElement.
class TFlowBook : public TRvAccountBookElement {
public:
    QList<Ref<TFlowKind>> kinds;
    Ref<IElement> CreateMyCompany() override { return nullptr; }

protected:
    Ref<IAccountElement> CreateAccount(const QUuid& userIID) override
    {
        auto user = std::make_shared<TFlowUser>();
        user->iid = userIID;
        return user;
    }
    HResult BuildModuleTree(const Ref<IAccountElement>&, ISyntaxManage& manager) override
    {
        // Cleared first, so that building the tree again does not register the kinds a second
        // time.
        manager.Clear();
        for (const auto& k : kinds)
            manager.Register(k, true);
        return S_OK;
    }
};

// A progress sink that lets something happen when a task begins, as a
// user's input does while the window pumps its events.
class TClueReadingSink : public RecordingProgress {
public:
    // Has to be set before the page starts reading. It is used up by the first task and then empty
    // again.
    std::function<void()> onBegin;
    int BeginTask(const QString& text) override
    {
        // Recorded before the callback runs, so that a task begun from within the callback stands
        // after this one in the list.
        RecordingProgress::BeginTask(text);
        // The callback is taken out before it is called. It makes the page begin another task,
        // which comes back into this method; if it were still stored, it would run again for that
        // task too.
        if (auto f = std::exchange(onBegin, nullptr))
            f();
        return 0;
    }
};

// A view window of an account book, as the main window is one.
class TClueBookWindow : public TTestViewWindow, public virtual IAccountBookWindow {
public:
    Ref<IOrvikAccountBookElement> book;
    // Holds what was passed to OpenElement. Diagrams opened from a card do not come through here
    // but go into the route, so a test can tell the two ways apart.
    QList<Ref<IInterface>> opened;
    void OpenElement(const Ref<IInterface>& element) override
    {
        opened << element;
        TTestViewWindow::OpenElement(element);
    }
    Ref<IInterface> GetSelectedElement() override { return nullptr; }
    void ShowHint(const QString&, const QString&, int) override {}
    void CloseAccountBook() override {}
    Ref<IOrvikAccountBookElement> GetAccountBook() override { return book; }
    HResult SetAccountBook(const Ref<IInterface>&) override { return S_FALSE; }
};

// Sets up one small flow for all tests: the agreement leads to a delivery, and that leads to two
// more. The delivery thus has a source and two destinations, the agreement has no source, and the
// last two have no links onward.
class ClueViewPageTest : public ProgramFixture {
protected:
    Ref<ISqlDataConn> conn;
    Ref<TFlowBook> book;
    Ref<TFlowKind> agreements, deliveries;
    Ref<TClueBookWindow> window;
    Ref<RecordingProgress> progress;
    std::unique_ptr<QWidget> host;
    Ref<TFrmViewPage_Clue> page;
    // The agreement, the delivery made from it, two deliveries made from that one.
    Ref<TFlowDocument> agreement, delivery, first, second;

    void SetUp() override
    {
        ProgramFixture::SetUp();
        TSqliteBookSeed seed;
        seed.TypeIID = program->bookType;
        seed.BookName = QStringLiteral("关系图测试");
        conn = TSqliteBookCreator::Create(dir.filePath(QStringLiteral("clue.tav")), seed);
        ASSERT_TRUE(conn);
        book = std::make_shared<TFlowBook>();
        // The connection comes first because logging in and reading links both go through it.
        book->SetDataConn(conn);
        // The kinds are added before the login, so they are in the book's list by the time its
        // module tree is built.
        agreements = Kind(kAgreement);
        deliveries = Kind(kDelivery);
        // The user's row has to be in the book before LoginUser looks for it. The password is
        // stored as its MD5 text, while LoginUser below is given the plain one.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("Audit"), {QStringLiteral("UserName"), QStringLiteral("MD5PassWrd"), QStringLiteral("Status")},
                      {conn->QuotedStr(QStringLiteral("li")), conn->QuotedStr(MD5OfText(QStringLiteral("pw"))), QStringLiteral("0")})),
                  S_OK);
        Ref<IAccountElement> account;
        ASSERT_EQ(book->LoginUser(QStringLiteral("li"), QStringLiteral("pw"), account), S_OK);
        book->Login(account, nullptr);

        agreement = Add(agreements, QStringLiteral("HT-2024-001"), QStringLiteral("客户合同"));
        delivery = Add(deliveries, QStringLiteral("JC-2024-001"), QStringLiteral("交车单"));
        first = Add(deliveries, QStringLiteral("JC-2024-002"), QStringLiteral("交车单"));
        second = Add(deliveries, QStringLiteral("JC-2024-003"), QStringLiteral("交车单"));
        // Each link is one row, read from both ends: GetLines of the first document finds it by
        // source, GetSourceLine of the second by destination.
        Link(agreement, delivery);
        Link(delivery, first);
        Link(delivery, second);

        progress = std::make_shared<RecordingProgress>();
        window = std::make_shared<TClueBookWindow>();
        window->book = book;
        window->progress = progress;
        host = std::make_unique<QWidget>();
        host->resize(900, 520);
        page = std::make_shared<TFrmViewPage_Clue>(host.get(), window);
        page->SetParentControl(host.get());
        host->show();
        // Waits until the window is really on screen, so that mouse events reach a widget that has
        // been laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get(), kAnswerWaitMs));
    }
    void TearDown() override
    {
        // The page is released before the host and the window it was built with, and the book is
        // unloaded after the page that shows its documents is gone.
        page.reset();
        host.reset();
        window.reset();
        // gtest also runs TearDown when SetUp stopped at a failed assertion, so the book may not
        // have been made yet.
        if (book)
            book->UnLoad();
        book.reset();
        agreements.reset();
        deliveries.reset();
        ProgramFixture::TearDown();
    }
    Ref<TFlowKind> Kind(const QUuid& kind)
    {
        auto k = std::make_shared<TFlowKind>();
        k->kind = kind;
        book->kinds << k;
        return k;
    }
    Ref<TFlowDocument> Add(const Ref<TFlowKind>& kind, const QString& sn, const QString& type)
    {
        auto d = std::make_shared<TFlowDocument>();
        d->kind = kind->kind;
        d->sn = sn;
        d->typeName = type;
        d->book = book;
        kind->documents << d;
        return d;
    }
    void Link(const Ref<TFlowDocument>& from, const Ref<TFlowDocument>& to)
    {
        // A failed assertion here leaves this helper alone, not SetUp, which would go on without
        // the link but with the test marked as failed.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("RWorkFlowLog"),
                      {QStringLiteral("Title"), QStringLiteral("VSourceSN"), QStringLiteral("VSourceIID"), QStringLiteral("VSourceTypeIID"),
                       QStringLiteral("VDestSN"), QStringLiteral("VDestIID"), QStringLiteral("VDestTypeIID")},
                      {conn->QuotedStr(QStringLiteral("交车")), conn->QuotedStr(from->sn), conn->GuidToSql(from->iid),
                       conn->GuidToSql(from->kind), conn->QuotedStr(to->sn), conn->GuidToSql(to->iid),
                       conn->GuidToSql(to->kind)})),
                  S_OK);
    }
    void Show(const Ref<TFlowDocument>& document)
    {
        // Starts from an empty page. Tests that want a new element to replace a diagram still on
        // show call SetData directly.
        page->Clear();
        page->SetData(InterfaceToVariant(document));
    }
    template <class P>
    QList<Ref<P>> Parts() const
    {
        // Keeps the parts of one type in the order of the picture's list. Callers use value(0),
        // which gives a null reference when there is none, and check it before use.
        QList<Ref<P>> out;
        for (const auto& part : ItemsOf<IDivPart>(page->Image()->Parts().get()))
            if (auto typed = std::dynamic_pointer_cast<P>(part))
                out << typed;
        return out;
    }
    void Click(const QPoint& point, Qt::MouseButton button = Qt::LeftButton)
    {
        // Sent to the picture itself, whose coordinates are those of GetBounds, so the position of
        // a card can be clicked without conversion even where the page scrolls.
        QTest::mouseClick(page->Image(), button, {}, point);
    }
    Ref<IInterface> Current() const { return window->route->GetCurrent(); }
};

}  // namespace

TEST_F(ClueViewPageTest, ADocumentStandsBetweenTheOneItCameFromAndTheOnesMadeFromIt)
{
    Show(delivery);
    EXPECT_EQ(progress->begun, QStringList{QStringLiteral("关系")});
    // Each task that was begun has also been ended; a depth above 0 would leave the window showing
    // progress.
    EXPECT_EQ(progress->depth, 0);

    // The expected places are worked out with the layout class and set beside one rectangle in
    // plain numbers. The arguments state that there is a source and that there are two
    // destinations.
    TClueLayout l(110);
    l.PlaceTarget(true, 0, 2);
    auto target = Parts<TCluePart_Target>().value(0);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->GetBounds(), QRect(242, 55, 220, 264));
    EXPECT_EQ(target->Element(), Ref<IElement>(delivery));
    auto source = Parts<TCluePart_Source>().value(0);
    ASSERT_TRUE(source);
    EXPECT_EQ(U(source->Element()->GetCaption()), U(QStringLiteral("HT-2024-001")));
    EXPECT_EQ(source->GetBounds(), l.SourceRect());
    const auto dests = Parts<TCluePart_Dest>();
    ASSERT_EQ(dests.size(), 2);
    l.PlaceDestColumn(2);
    EXPECT_EQ(dests[0]->Element(), Ref<IElement>(first));
    EXPECT_EQ(dests[1]->Element(), Ref<IElement>(second));
    EXPECT_EQ(dests[1]->GetBounds(), l.DestRect(1));
    // One arrow from the source to the middle card and one from there to each of the two
    // destinations.
    EXPECT_EQ(Parts<TCluePart_Arr>().size(), 3);

    // The picture is the whole diagram; it scrolls inside the page.
    const QRect extent = TClueOp::GetDiagramRect(TClueLayout(110), true, 0, 2);
    EXPECT_EQ(page->Image()->size(), extent.size());
    EXPECT_EQ(page->Image()->Picture().size(), extent.size());
    // The middle card's caption is blue; the window colour is around the cards.
    const QImage picture = page->Image()->Picture();
    int blue = 0;
    // Counts clearly blue pixels in the header of the middle card, from x 242 to 461, its full
    // width of 220. The check asks for more than ten and not for an exact number, because the
    // shapes of the letters depend on the font.
    for (int y = 55; y < 55 + target->HeaderHeight(); ++y)
        for (int x = 242; x < 462; ++x)
            blue += picture.pixelColor(x, y).blue() > 200 && picture.pixelColor(x, y).red() < 80;
    EXPECT_GT(blue, 10);
    EXPECT_EQ(picture.pixelColor(2, 2), page->Panel()->palette().color(QPalette::Base));
}

TEST_F(ClueViewPageTest, CardsOpenDiagramsAndTheMiddleHeaderOpensTheDocument)
{
    Show(delivery);
    // The places are read once, before any click. The clicks change the history, but the test's
    // window does not make the page show the new entry, so the cards stay where they are.
    const QRect source = Parts<TCluePart_Source>().value(0)->GetBounds();
    const QRect dest = Parts<TCluePart_Dest>().value(1)->GetBounds();
    auto target = Parts<TCluePart_Target>().value(0);
    const QRect middle = target->GetBounds();

    // The card of the agreement: its own diagram comes into the history.
    QTest::mouseMove(page->Image(), source.center());
    EXPECT_EQ(page->Image()->HotPart(), Parts<TCluePart_Source>().value(0));
    // Two pixels inside the lower left corner, which is clear of the text, so the colour read is
    // the highlight of the card under the mouse.
    EXPECT_EQ(page->Image()->Picture().pixelColor(source.left() + 2, source.bottom() - 2), QColor(0xE3, 0xED, 0xFA));
    Click(source.center());
    auto view = std::dynamic_pointer_cast<TRaveltoClueViewElement>(Current());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Shown(), Ref<IClueElement>(agreement));
    EXPECT_EQ(view->GetViewKind(), ViewKindClue);
    Click(dest.center());
    view = std::dynamic_pointer_cast<TRaveltoClueViewElement>(Current());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Shown(), Ref<IClueElement>(second));
    // Two diagrams were opened, yet the window was not asked to open an element.
    EXPECT_TRUE(window->opened.isEmpty());

    // The header of the middle card opens the document itself; below it,
    // empty space, a right click and an arrow open nothing.
    Click(middle.topLeft() + QPoint(20, target->HeaderHeight() / 2));
    ASSERT_EQ(window->opened.size(), 1);
    EXPECT_EQ(window->opened[0], Ref<IInterface>(delivery));
    // The clicks below must leave the length of the history unchanged. Comparing the current
    // element would miss one that was opened a second time.
    const int before = window->route->Items()->Count();
    Click(middle.topLeft() + QPoint(20, target->HeaderHeight() + 10));
    Click(QPoint(5, 5));
    Click(source.center(), Qt::RightButton);
    auto arrow = Parts<TCluePart_Arr>().value(0);
    // Halfway along the arrow at the height of its start, in the gap between two cards.
    Click(QPoint((arrow->Start().x() + arrow->End().x()) / 2, arrow->Start().y()));
    EXPECT_EQ(window->route->Items()->Count(), before);
    EXPECT_EQ(window->opened.size(), 1);
}

TEST_F(ClueViewPageTest, ACardOfAnElementWithoutADiagramLeadsNowhere)
{
    // Has a caption and a type name but no IClueElement, so there is no diagram to open for it.
    class TRegisterElement : public TInterfacedObject, public virtual IElement {
    public:
        QString GetCaption() override { return QStringLiteral("<i>张三</i>"); }
        QString GetTypeName() override { return QStringLiteral("客户"); }
    };
    // Has to be set before Show, since the page asks for these elements while it reads the
    // diagram.
    first->extraDests = std::make_shared<TInterfaceList>();
    first->extraDests->Add(std::make_shared<TRegisterElement>());
    Show(first);
    const auto dests = Parts<TCluePart_Dest>();
    ASSERT_EQ(dests.size(), 1);
    // An element from GetDestElements gets a card but no arrow; arrows belong to links.
    EXPECT_EQ(Parts<TCluePart_Arr>().size(), 1);  // the one from its source only
    const int before = window->route->Items()->Count();
    Click(dests[0]->GetBounds().center());
    EXPECT_EQ(window->route->Items()->Count(), before);
    EXPECT_TRUE(window->opened.isEmpty());
}

TEST_F(ClueViewPageTest, CopyPutsTheWholeDiagramOnTheClipboardAndThePageIsReused)
{
    EXPECT_TRUE(page->IsCommandSupported(ViewCmd::CmdCopy));
    EXPECT_TRUE(page->IsCommandSupported(ViewCmd::CmdRefresh));
    for (const QUuid& other : {ViewCmd::CmdCut, ViewCmd::CmdPaste, ViewCmd::CmdPrint, ViewCmd::CmdSelectAll})
        EXPECT_FALSE(page->IsCommandSupported(other));

    host->resize(300, 200);  // smaller than the diagram
    Show(delivery);
    // The picture keeps its full size however small the page is, so the copy also holds what is
    // scrolled out of view.
    const QSize whole = page->Image()->Picture().size();
    EXPECT_GT(whole.width(), 300);
    QApplication::clipboard()->clear();
    page->ExecuteCommand(ViewCmd::CmdCopy);
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), whole);
    // QImage treats pictures of different formats as unequal, and the clipboard may hand back
    // another format. Both sides are converted first, so that just the pixels are compared.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), page->Image()->Picture().convertToFormat(QImage::Format_RGB32));
    page->ExecuteCommand(ViewCmd::CmdRefresh);
    EXPECT_EQ(page->Image()->Picture(), copied.convertToFormat(page->Image()->Picture().format()));

    // Another element on the same page: new parts, another size.
    const auto before = page->Image()->Parts();
    Show(agreement);
    EXPECT_NE(page->Image()->Parts(), before);
    EXPECT_TRUE(Parts<TCluePart_Source>().isEmpty());
    ASSERT_EQ(Parts<TCluePart_Dest>().size(), 1);
    EXPECT_EQ(Parts<TCluePart_Dest>()[0]->Element(), Ref<IElement>(delivery));
    // The agreement has no source and one destination, so the diagram is laid out without the
    // column on the left.
    EXPECT_EQ(page->Image()->Picture().size(), TClueOp::GetDiagramRect(TClueLayout(110), false, 0, 1).size());
    // What is no diagram's element is ignored.
    page->SetData(QStringLiteral("文字"));
    page->SetData(InterfaceToVariant(std::make_shared<TInterfaceList>()));
    ASSERT_EQ(Parts<TCluePart_Dest>().size(), 1);
    page->Clear();
    EXPECT_EQ(page->Image()->Parts()->Count(), 0);
}

TEST_F(ClueViewPageTest, ClicksWhileADiagramIsReadAreNotTaken)
{
    Show(delivery);
    // Taken from the diagram of the delivery, which is still on show while the next one is being
    // read.
    const QPoint sourceCard = Parts<TCluePart_Source>().value(0)->GetBounds().center();
    const int before = window->route->Items()->Count();
    // While the agreement's diagram is read, the user clicks where the shown
    // source card is, and the window asks for yet another diagram.
    auto sink = std::make_shared<TClueReadingSink>();
    // Shows that the callback ran at all; without it, the test would also pass if no task had been
    // begun.
    bool clicked = false;
    sink->onBegin = [&] {
        EXPECT_TRUE(page->IsLayingOut());
        // Sent while the page is inside SetData. The click is dropped, not kept for later, as the
        // unchanged length of the history shows below.
        QTest::mouseClick(page->Image(), Qt::LeftButton, {}, sourceCard);
        clicked = true;
        // A request made during the reading does not interrupt it. The page takes it up before the
        // outer SetData returns, which is why the outcome can be checked straight after that call.
        page->SetData(InterfaceToVariant(first));
    };
    window->progress = sink;
    page->SetData(InterfaceToVariant(agreement));
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(page->IsLayingOut());
    EXPECT_EQ(window->route->Items()->Count(), before);
    // The later request is what shows: the diagram of the first delivery.
    auto target = Parts<TCluePart_Target>().value(0);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Element(), Ref<IElement>(first));
    // One task for the agreement and one for the first delivery: the diagram asked for first is
    // begun too, although it is not what remains on show.
    EXPECT_EQ(sink->begun.size(), 2);
    EXPECT_EQ(sink->depth, 0);
    // Once it is shown, the same click is taken.
    Click(Parts<TCluePart_Source>().value(0)->GetBounds().center());
    // The source card now belongs to the delivery, from which the first one was made, and opens
    // one more diagram.
    EXPECT_EQ(window->route->Items()->Count(), before + 1);
}

TEST_F(ClueViewPageTest, Screenshot)
{
    // Long texts and markup stay inside their cards.
    second->sn = QStringLiteral("<b>JC-2024-003</b> 交车给很长很长的客户名称有限责任公司第一分公司");
    host->resize(900, 520);
    Show(delivery);
    // The mouse rests on the other card, so the screenshot also shows a highlighted card beside
    // the long one.
    QTest::mouseMove(page->Image(), Parts<TCluePart_Dest>().value(0)->GetBounds().center());
    QApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(host->grab().save(folder + QStringLiteral("/relation-diagram.png")));
    const auto dest = Parts<TCluePart_Dest>().value(1);
    const QImage picture = page->Image()->Picture();
    // Right of the long card, the background is untouched.
    const QRect r = dest->GetBounds();
    for (int y = r.top(); y <= r.bottom(); ++y)
        EXPECT_EQ(picture.pixelColor(RightEdge(r) + 1, y), page->Panel()->palette().color(QPalette::Base)) << y;
}
