// The move-note form driven as a user would: its checks in order, the host
// check, a serial number typed without a model (found at once, or picked
// from the list of matching hosts), a host moved twice through the form and
// back by voiding, and the move note a delivery note prepares.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "grid/CellView.h"
#include "hosts/FmHostMoveStorage.h"
#include "data/SqliteDataConn.h"
#include "hosts/HostMoveStorageConvert.h"
#include "product/TavVoucherKinds.h"
#include "shell/FmSelect.h"
#include "support/BeforeTheStore.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "hosts/HostMoveFixture.h"

namespace {

// A delivery note as the move note sees it: the delivery note itself is not
// in the program yet.
class TStandInDelivery : public TInterfacedObject,
                         public virtual IHostToCustElement,
                         public virtual IVoucherElement,
                         public virtual IAccountBookSyntax {
public:
    // Only iid is filled on construction; host and salePlace stay null until the test sets them.
    QUuid iid = NewGUID(), host, salePlace;
    // Must be set before GetHost or GetSalePlace is called, because both query it for the account
    // book and look their row up there at that moment.
    Ref<IInterface> book;
    // The voucher date handed out by GetVrDate. The test expects to find the same day on the move
    // note that is saved.
    QDateTime date;
    QUuid GetIID() override { return iid; }
    QUuid GetHostIID() override { return host; }
    Ref<IHostElement> GetHost() override { return query<ITavAccountBookElement>(book)->GetHost(host); }
    QString GetSN() override { return QStringLiteral("J-1"); }
    Ref<IInterface> GetSalePlace() override { return query<ITavAccountBookElement>(book)->GetSalePlace(salePlace); }
    // From here to GetEmployeeName the answers are blank: the test below sets no customer, sale
    // style or employee and expects nothing of them on the move note.
    Ref<IInterface> GetCust() override { return nullptr; }
    QString GetCustName() override { return QString(); }
    QString GetCustAddress() override { return QString(); }
    QString GetCustPhone() override { return QString(); }
    QString GetCustLinkman() override { return QString(); }
    QString GetSaleStyle() override { return QString(); }
    QString GetEmployeeName() override { return QString(); }
    HResult BuildCustAgreement() override { return E_NOTIMPL; }
    // The test does not come this way. It passes this object to
    // THostMoveStorageElement::BuildMoveNote, which opens the form and saves.
    HResult BuildMoveNote() override { return E_NOTIMPL; }
    QString GetCaption() override { return GetSN(); }
    QDateTime GetVrDate() override { return date; }
    int GetStatus() override { return 0; }
    QString GetComments() override { return QString(); }
    QUuid GetTypeIID() override { return TavKinds::HostToCust; }
    QString GetMakerName() override { return QString(); }
    Ref<IInterface> GetAccountBook() override { return book; }
    void SetAccountBook(const Ref<IInterface>& b) override { book = b; }
};

// Adds to HostMoveFixture what the form tests share: an unsaved move note, a click on a page's
// tab, and a watcher that takes over the select window. A form here works on an element in memory,
// so a test that wants a stored row has to go through a save.
class FmHostMoveStorageTest : public HostMoveFixture {
protected:
    void SetUp() override
    {
        HostMoveFixture::SetUp();
        // Needed for the serial number search, which opens a TFmSelect when no host carries
        // exactly the typed number.
        RegisterSelectWindow();
    }
    std::shared_ptr<TAdvHostMoveStorageElement> Blank()
    {
        // The converter makes the new element on the fixture's book and nothing is stored yet. The
        // cast gives null if the converter made some other kind of element.
        THostMoveStorageConvert convert(book);
        return std::dynamic_pointer_cast<TAdvHostMoveStorageElement>(convert.CreateNew());
    }
    static void ShowPage(TFmHostMoveStorage& form, int page)
    {
        // The tab itself is clicked, as a user would do it, so the form has to be shown before
        // this is called.
        QTabBar* bar = form.Pages()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    }
    // Drives the select window once it shows.
    void WhenSelectWindowShows(std::function<void(TFmSelect&)> drive)
    {
        // Cleared on each call, so a window seen earlier cannot pass for the one expected now.
        selectShown = false;
        // Made on the heap because it must outlive this call: the window appears later, during a
        // click that the test has yet to make. The lambda holds its own copy of drive for the same
        // reason.
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [this, timer, drive] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TFmSelect*>(w); f && f->isVisible()) {
                    // Stopped before drive runs, since drive presses keys and processes events,
                    // and another tick would find the same window and drive it twice. deleteLater
                    // is used because the timer is still in the middle of its own signal.
                    timer->stop();
                    timer->deleteLater();
                    selectShown = true;
                    drive(*f);
                    // Leaves at once: drive may have closed windows, and the rest of this list
                    // could then point to widgets that are gone.
                    return;
                }
        });
        timer->start();
    }
    bool selectShown = false;
};

TEST_F(FmHostMoveStorageTest, TheChecksOfOkComeInOrderAndKeepTheFormOpen)
{
    // OUT1 is received and then moved to an outside unit, which sets up the "moved out" case. Its
    // saved note is also the one row counted at the end of the test.
    const QUuid moved = Receive(QStringLiteral("OUT1"));
    ASSERT_EQ(NewMove(moved, THostMoveStorageElement::External, QUuid(), 105, QStringLiteral("外单位"))
                  ->GetSQLVoucherOP()
                  .Save(),
              S_OK);
    Receive(QStringLiteral("IN1"));
    auto move = Blank();
    TFmHostMoveStorage form(nullptr);
    ASSERT_EQ(form.ReadFromElement(move), S_OK);
    form.show();
    // The steps add up on a single form. Each one cures the complaint before it, so the text
    // expected in a case is that of the next check in line.
    struct Case {
        const char* what;
        std::function<void()> step;  // what the user does before pressing OK
        QString title, text;
    };
    const QString required = QStringLiteral("必录项");
    // The ending that several texts share. The first of the two cases about the sale place expects
    // other wording and therefore spells its text out.
    const QString hint = QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");
    // The serial number of the "not received" case contains a quote and a percent sign, characters
    // with a meaning in SQL. The expected text shows that the number is looked up and reported
    // just as typed.
    const Case cases[] = {
        {"no number", [] {}, QStringLiteral("单据编号>> 不能为空。"), hint},
        {"no host", [&] { QTest::mouseClick(form.NumberButton(), Qt::LeftButton); }, required,
         QStringLiteral("[主机型号]不能为空。\r\n点击 主机型号... 标签按钮可进行选择输入。")},
        {"no serial", [&] { form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model)); }, required,
         QStringLiteral("[主机号]不能为空。")},
        {"not received", [&] { TypeText(form.SerialBox(), QStringLiteral("NONE'%")); }, QStringLiteral("数据无效"),
         QStringLiteral("主机SD16 NONE'%  没有入库")},
        {"moved out",
         [&] {
             // Typing adds to what the box holds, so the number of the case before has to go
             // first.
             form.SerialBox()->clear();
             TypeText(form.SerialBox(), QStringLiteral("OUT1"));
         },
         QStringLiteral("确认主机信息"),
         QStringLiteral("系统发现该主机SD16 OUT1信息已经调离开本库,如要入库请重新填写入库单。\r\n\r\n")},
        {"no sale place",
         [&] {
             form.SerialBox()->clear();
             TypeText(form.SerialBox(), QStringLiteral("IN1"));
         },
         QStringLiteral("停放地点 不能为空。"), QStringLiteral("\r\n\r\n提示:在本系统中,该项项为必填项")},
        {"no location",
         [&] {
             form.SalePlaceBox()->setFocus();
             form.SalePlaceBox()->setCurrentIndex(form.SalePlaceBox()->findData(salePlace2));
             // Choosing a sale place fills in the location, as the next test shows, so it is
             // emptied here to reach the check for a missing location.
             form.LocationBox()->clear();
         },
         QStringLiteral("停放地点 不能为空。"), hint},
        {"no receiving unit", [&] { ShowPage(form, 1); }, QStringLiteral("接收单位 不能为空。"), hint},
        {"no factory", [&] { ShowPage(form, 2); }, QStringLiteral("供货厂家 不能为空。"), hint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.step();
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        // Title and text are both compared because neither is enough alone: three cases share the
        // title 必录项, and several share the same hint as their text.
        EXPECT_EQ(form.LastCheckTitle(), c.title) << U(form.LastCheckTitle());
        EXPECT_EQ(form.LastCheckText(), c.text) << U(form.LastCheckText());
        EXPECT_TRUE(form.isVisible());
    }
    // The test never fills this box. The host check did it when IN1 passed, reading the place
    // where the host was received.
    EXPECT_EQ(form.FromLocationBox()->text(), QStringLiteral("一号库")) << "the host check shows where it stands";
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("host-move-form-checks.png")));
    // The factory is the last thing missing on the third page, so the next OK must pass.
    form.ProviderBox()->setCurrentIndex(form.ProviderBox()->findData(provider));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(form.LastCheckText().isEmpty()) << U(form.LastCheckText());
    ASSERT_EQ(form.WriteToElement(move), S_OK);
    EXPECT_EQ(move->Record().ToLocation, QStringLiteral("返厂退车"));
    EXPECT_EQ(move->Record().ToLocIID, provider);
    // The third page, index 2, stores the style 2 with location type 102 and the provider as the
    // destination.
    EXPECT_EQ(move->Record().ToLocType, 102);
    EXPECT_EQ(move->Record().MoveStyle, 2);
    // The one row is OUT1's move from the start of the test. WriteToElement only fills the element
    // in memory.
    EXPECT_TRUE(CountRows(QStringLiteral("V_HostMoveStorage")) == 1) << "the form saves nothing";
}

TEST_F(FmHostMoveStorageTest, VerifyShowsWhereTheHostStandsAndChoosingASalePlaceFillsTheLocation)
{
    Receive(QStringLiteral("V1"));
    TFmHostMoveStorage form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.show();
    form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
    TypeText(form.SerialBox(), QStringLiteral("V1"));
    // Emptied so that the count of one below stands for this click alone.
    messages.clear();
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("该主机信息正确"));
    EXPECT_EQ(messages[0].caption, QStringLiteral("主机调拨单"));
    EXPECT_EQ(form.FromLocationBox()->text(), QStringLiteral("一号库"));
    // The sale place picked with the keyboard puts its caption into the location.
    form.SalePlaceBox()->setFocus();
    // A key press takes the way a user's choice takes; the caption must then appear in the
    // location without further typing.
    QTest::keyClick(form.SalePlaceBox(), Qt::Key_Down);
    EXPECT_FALSE(form.SalePlaceBox()->currentText().isEmpty());
    EXPECT_EQ(form.LocationBox()->text(), form.SalePlaceBox()->currentText());
    EXPECT_TRUE(form.ContinueBox()->actions().size() == 2);
}

TEST_F(FmHostMoveStorageTest, ASerialWithoutAModelIsFoundOrPickedFromTheHostsThatHoldIt)
{
    // The serial numbers contain characters that SQL treats specially: a quote ends a string, and
    // an underscore stands for any one character in a LIKE pattern. The search has to take them
    // literally.
    Receive(QStringLiteral("ONLY'1"));
    Receive(QStringLiteral("AB_1"));
    Receive(QStringLiteral("AB_2"));
    TFmHostMoveStorage form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.show();

    // One host carries the serial number: its model is taken and the check
    // goes on, showing where the host stands and saying it is right.
    TypeText(form.SerialBox(), QStringLiteral("ONLY'1"));
    messages.clear();
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    EXPECT_EQ(form.ModelBox()->currentData().toUuid(), model);
    EXPECT_EQ(form.FromLocationBox()->text(), QStringLiteral("一号库"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("该主机信息正确"));

    // None carries "B_": the hosts whose serial contains it, to pick from.
    form.ModelBox()->setCurrentIndex(-1);
    form.SerialBox()->clear();
    TypeText(form.SerialBox(), QStringLiteral("B_"));
    QString caption;
    // Set before the click on Verify, because the picker is to be answered while that click is
    // still being handled.
    WhenSelectWindowShows([&](TFmSelect& f) {
        caption = f.windowTitle();
        EXPECT_TRUE(SaveScreenshot(f, QStringLiteral("host-move-serial-pick.png")));
        auto* rows = f.List();
        rows->setFocus();
        QTest::keyClick(rows, Qt::Key_Down);
        QTest::keyClick(rows, Qt::Key_Down);
        QTest::keyClick(rows, Qt::Key_Return);
    });
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    ASSERT_TRUE(selectShown);
    EXPECT_TRUE(caption.contains(QStringLiteral("车号 包含 B_ 的主机明细"))) << U(caption);
    // Either AB_1 or AB_2 will do: the test does not fix the order in which the picker lists them.
    EXPECT_TRUE(form.SerialBox()->text().startsWith(QStringLiteral("AB_"))) << U(form.SerialBox()->text());
    EXPECT_EQ(form.ModelBox()->currentData().toUuid(), model);
    messages.clear();
    // A further Verify runs the check on the picked host, which must end in a single message that
    // it is right.
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("该主机信息正确"));
}

TEST_F(FmHostMoveStorageTest, TheDeliveryNotesMoveNoteIsCompletedInTheFormAndSaved)
{
    const QUuid host = Receive(QStringLiteral("D1"));
    auto note = std::make_shared<TStandInDelivery>();
    note->book = book;
    note->host = host;
    note->salePlace = salePlace2;
    // Midnight of a fixed day in the past, so a note that took today's date instead would be
    // caught below.
    note->date = QDateTime(QDate(2024, 5, 6), QTime(0, 0));
    // Cancelled: nothing is saved.
    WhenDialogShown<TFmHostMoveStorage>([](TFmHostMoveStorage* form) { form->reject(); });
    // The same delivery note is used again after this, which also shows that a cancelled form
    // leaves nothing behind that blocks a later try.
    EXPECT_NE(THostMoveStorageElement::BuildMoveNote(note), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMoveStorage")), 0);

    bool seen = false;
    WhenDialogShown<TFmHostMoveStorage>([&](TFmHostMoveStorage* form) {
        seen = true;
        EXPECT_FALSE(form->ContinueBox()->isVisible()) << "a derived note offers no next one";
        EXPECT_EQ(form->Pages()->currentIndex(), 0);
        EXPECT_EQ(form->SalePlaceBox()->currentData().toUuid(), salePlace2);
        EXPECT_EQ(form->LocationBox()->text(), QStringLiteral("二号库"));
        // The present place is filled in before Verify or OK is pressed; the host from the
        // delivery note is enough to find it.
        EXPECT_EQ(form->FromLocationBox()->text(), QStringLiteral("一号库"));
        EXPECT_EQ(form->SerialBox()->text(), QStringLiteral("D1"));
        EXPECT_EQ(form->ModelBox()->currentData().toUuid(), model);
        // The number is the one thing left for the user. OK would refuse the note without it, so
        // the number button is pressed next.
        EXPECT_TRUE(form->NumberBox()->text().isEmpty());
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
    });
    EXPECT_EQ(THostMoveStorageElement::BuildMoveNote(note), S_OK);
    EXPECT_TRUE(seen);
    // The where clause travels with the view's name. Style 0 with location type 101 is the first
    // page's move to a sale place.
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMoveStorage where MoveStyle=0 and ToLocType=101")), 1);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select VrDate from V_HostMoveStorage")).toString().left(10),
              QStringLiteral("2024-05-06"));
    EXPECT_EQ(PlaceOf(host).organ, salePlace2);
}

TEST_F(FmHostMoveStorageTest, AMoveAnotherProgramMadeFirstIsRefusedAndTheUserIsTold)
{
    const QUuid host = Receive(QStringLiteral("RACE1"));
    auto other = OtherProgram();
    ASSERT_TRUE(other->book);

    auto move = Blank();
    WhenDialogShown<TFmHostMoveStorage>([&](TFmHostMoveStorage* form) {
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        TypeText(form->SerialBox(), QStringLiteral("RACE1"));
        ShowPage(*form, 1);
        TypeText(form->UnitBox()->lineEdit(), QStringLiteral("甲单位"));
        // Between the check and the save the other program moves the host.
        BeforeTheStore(*form, [&] {
            auto theirs = NewMove(host, THostMoveStorageElement::Internal, salePlace2, 101, QStringLiteral("二号库"));
            // Puts the note on the other program's book, so that its save goes through that
            // program and not through the one whose form is open.
            theirs->SetAccountBook(other->book);
            EXPECT_EQ(theirs->GetSQLVoucherOP().Save(), S_OK);
            // Whatever the other save reported is dropped, so the single message expected below
            // must come from this form's own refusal.
            messages.clear();
        });
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        // An empty check text shows that the form's checks passed and that the refusal came later,
        // from the store.
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
        // The form stays open with the data base's reason; the user gives up.
        EXPECT_TRUE(form->isVisible());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("没有保存"))) << U(messages[0].text);
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("该主机已不在调拨单所写的原停放位置"))) << U(messages[0].text);
        // The refused form stays open, and EditAndSave below can only come back once it is closed.
        QTest::keyClick(form, Qt::Key_Escape);
    });
    bool another = false;
    EXPECT_NE(move->EditAndSave(another, move->GetEditor()), S_OK);
    // The refused note has no identity of its own, so it cannot be taken for a stored one.
    EXPECT_TRUE(move->GetIID().isNull());
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMoveStorage")), 1);
    // One log entry, for the other program's move: the refused save left no half-written trace in
    // either table.
    EXPECT_EQ(CountRows(QStringLiteral("RHostMoveLog")), 1);
    EXPECT_EQ(PlaceOf(host).organ, salePlace2) << "the other program's move stands";
}

} // namespace
