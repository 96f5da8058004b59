// The delivery-note form driven as a user would: its checks in order, the
// host check (not received, delivered by a posted or rechecked note, freed
// by voiding), the contacts filled from the customer and from the
// customer's relationship plan, the edit mode, "自动编号" drawing a real
// number, a customer disabled meanwhile, two programs delivering one host,
// a note a request prepared (derived mode, refused host, request number
// kept), and the move note the delivery prepares.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "core/Program.h"
#include "data/SqliteDataConn.h"
#include "grid/ElementEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/FmHostMoveStorage.h"
#include "hosts/FmHostToCust.h"
#include "shell/FmSelect.h"
#include "support/BeforeTheStore.h"
#include "support/Screenshot.h"
#include "support/TestDates.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/WaitFor.h"
#include "hosts/HostToCustFixture.h"
#include "support/FixtureWrites.h"

namespace {

// Adds to the host fixture the steps a user takes in the delivery-note form. The tests work the
// form through its boxes and buttons and read a refusal from LastCheckTitle and LastCheckText.
// Where a note opens the form itself (Edit, EditAndSave, NewOne, BuildMoveNote), the call returns
// after the form has closed, so the WhenDialogShown callback has to be registered before that
// call.
class FmHostToCustTest : public HostToCustFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the select window is registered on a fixture that is
        // already in place.
        HostToCustFixture::SetUp();
        RegisterSelectWindow();
    }
    // TypeText adds to what the box holds, so the old text has to go first: "D1" typed over
    // "NONE'%" without the clear would ask for a serial made of both.
    static void Retype(QLineEdit* box, const QString& text)
    {
        box->clear();
        TypeText(box, text);
    }
    // What the user chooses and types for a note of the person's full payment
    // for road work, of the host with the serial at the first sale place.
    void FillIn(TFmHostToCust& form, const QString& serial)
    {
        // The sale place is set before the customer and the trade after, because a customer's plan
        // may fill both. In this order the values chosen here are the ones that stay.
        form.SalePlaceBox()->setCurrentIndex(form.SalePlaceBox()->findData(salePlace));
        ChooseCustomer(form, QStringLiteral("张三"));
        Choose(form.SaleStyleBox(), QStringLiteral("一次性付款"));
        Choose(form.TradeBox(), QStringLiteral("公路"));
        form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
        // The number is not filled in here. A caller presses NumberButton first or has "自动编号"
        // switched on, since OK refuses a note without a number.
        TypeText(form.SerialBox(), serial);
    }
    // A note of the host saved with the status.
    void DeliveredWith(const QUuid& host, int status)
    {
        // The note is saved first and then taken to its status: 1 rechecks it, -5 voids it, and
        // another value such as 0 leaves it as saved. An ASSERT that fails here ends this helper
        // but not the test that called it.
        auto note = NewNote(host);
        ASSERT_EQ(note->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
        if (status == 1) {
            ASSERT_EQ(note->GetSQLVoucherOP().Recheck(true), S_OK);
        }
        if (status == -5) {
            ASSERT_EQ(note->GetSQLVoucherOP().InValid(true), S_OK);
        }
    }
};

// One form goes through the whole table. Each step mends what the previous OK complained about, so
// the next check in the order is the one that speaks. The steps build on each other: a case taken
// out or moved changes what the later ones find in the boxes.
TEST_F(FmHostToCustTest, TheChecksOfOkComeInOrderAndARefusedHostIsToldWhy)
{
    const QUuid posted = Receive(QStringLiteral("D1")), rechecked = Receive(QStringLiteral("D2"));
    const QUuid voided = Receive(QStringLiteral("D3"));
    // The three hosts are alike except for the status of their note, so the different answers to
    // D1, D2 and D3 come from that status alone.
    DeliveredWith(posted, 0);
    DeliveredWith(rechecked, 1);
    DeliveredWith(voided, -5);
    auto note = Blank();
    TFmHostToCust form(nullptr);
    // The form is read and shown by the test itself, not opened by the note, so it does not block
    // and OK can be pressed many times on the same form.
    ASSERT_EQ(form.ReadFromElement(note), S_OK);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("交车单"));
    EXPECT_EQ(form.DateBox()->date(), today);
    struct Case {
        const char* what;
        std::function<void()> step;  // what the user does before pressing OK
        QString title, text;
    };
    // The refusals come in three shapes. Number, model and serial share the title "必录项" and name
    // the field in the text. Sale place and customer name it in the title, with two line breaks
    // before the hint. Telephone, sale style and trade name it in the title with the bare hint.
    const QString required = QStringLiteral("必录项");
    const QString hint = QStringLiteral("提示:在本系统中,该项为必填项");
    const QString pickerHint = QStringLiteral("\r\n\r\n") + hint;
    // The serial "NONE'%" holds a quote and a percent sign, which mean something in SQL. The
    // look-up has to take them as plain characters and the refusal has to repeat them unchanged.
    const Case cases[] = {
        {"no number", [] {}, required,
         QStringLiteral("[单据编号]不能为空。\r\n点击 单据编号>> 标签按钮可自动生成编号。")},
        {"no sale place", [&] { QTest::mouseClick(form.NumberButton(), Qt::LeftButton); },
         QStringLiteral("销售网点 不能为空,请点击销售网点按钮选择输入。"), pickerHint},
        {"no customer", [&] { form.SalePlaceBox()->setCurrentIndex(form.SalePlaceBox()->findData(salePlace)); },
         QStringLiteral("客户 不能为空,请点击客户按钮选择输入。"), pickerHint},
        {"no telephone",
         [&] {
             // Choosing a customer can fill the telephone as well, so it is emptied afterwards to
             // reach the telephone check. The next step types a number of its own, which the
             // record must hold at the end.
             ChooseCustomer(form, QStringLiteral("张三"));
             form.PhoneBox(0)->clear();
         },
         QStringLiteral("联系电话不能为空。"), hint},
        {"no sale style", [&] { TypeText(form.PhoneBox(0), QStringLiteral("0531-9")); }, QStringLiteral("销售方式不能为空。"), hint},
        {"no trade", [&] { Choose(form.SaleStyleBox(), QStringLiteral("按揭.低首付")); }, QStringLiteral("行业不能为空。"), hint},
        {"no model", [&] { Choose(form.TradeBox(), QStringLiteral("矿山")); }, required,
         QStringLiteral("[主机型号]不能为空。\r\n点击 主机型号... 标签按钮可进行选择输入。")},
        {"no serial", [&] { form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model)); }, required,
         QStringLiteral("[主机号]不能为空。")},
        {"not received", [&] { TypeText(form.SerialBox(), QStringLiteral("NONE'%")); }, QStringLiteral("数据无效"),
         QStringLiteral("主机SD16 NONE'%  没有入库")},
        {"posted note", [&] { Retype(form.SerialBox(), QStringLiteral("D1")); }, QStringLiteral("确认主机信息"),
         QStringLiteral("SD16 D1 已经有交车单。\r\n\r\n")},
        {"rechecked note", [&] { Retype(form.SerialBox(), QStringLiteral("D2")); }, QStringLiteral("确认主机信息"),
         QStringLiteral("SD16 D2 已经有交车单。\r\n\r\n")},
    };
    for (const Case& c : cases) {
        // The trace names the case in a failure message. Because the steps build on each other,
        // the first case reported is the one to look at.
        SCOPED_TRACE(c.what);
        c.step();
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        EXPECT_EQ(form.LastCheckTitle(), c.title) << U(form.LastCheckTitle());
        EXPECT_EQ(form.LastCheckText(), c.text) << U(form.LastCheckText());
        // A refused OK must leave the form open, otherwise the next step would work on a closed
        // form.
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_EQ(form.CustomerPages()->currentIndex(), 0) << "a person's page";
    EXPECT_EQ(form.IDCardBox(0)->text(), QStringLiteral("370102198001011234"));
    EXPECT_EQ(form.AddressBox(0)->text(), QStringLiteral("济南市"));
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("host-to-cust-form-checks.png")));

    // The host whose note was voided may be delivered again.
    Retype(form.SerialBox(), QStringLiteral("D3"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    // An empty check text together with a closed form is how a passed OK shows. Just the serial
    // has changed since D2 was refused, so the host alone made the difference.
    EXPECT_TRUE(form.LastCheckText().isEmpty()) << U(form.LastCheckText());
    EXPECT_FALSE(form.isVisible());
    // OK checks the boxes, and WriteToElement then carries them into the note. The two are
    // separate calls here because no note opened the form.
    ASSERT_EQ(form.WriteToElement(note), S_OK);
    const auto& r = note->Record();
    // The user gave a model and a serial, while the record must hold the identity of the host they
    // lead to.
    EXPECT_EQ(r.Host_IID, voided);
    EXPECT_EQ(r.Cust_IID, person);
    EXPECT_EQ(r.Cust_Name, QStringLiteral("张三"));
    EXPECT_EQ(r.Cust_Type, 0);
    EXPECT_EQ(r.Cust_Phone, QStringLiteral("0531-9"));
    EXPECT_EQ(r.SaleStyle, QStringLiteral("按揭.低首付"));
    EXPECT_EQ(r.WhatTrade, QStringLiteral("矿山"));
    EXPECT_EQ(r.SalePlace_IID, salePlace);
    EXPECT_EQ(note->GetIDCard(), QStringLiteral("370102198001011234"));
    EXPECT_EQ(LiveNotesOf(voided), 0) << "the form saves nothing";
}

// The customer's type picks the page: 0 for a person, 1 for a company. The identity card,
// telephone and address boxes exist once for each page, so their index must match the page shown.
TEST_F(FmHostToCustTest, ACompanyFillsItsPageAndItsPlanTheSalePlaceRepresentativeAndTrade)
{
    TFmHostToCust form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.show();
    ChooseCustomer(form, QStringLiteral("鲁路桥公司"));
    EXPECT_EQ(form.CustomerBox()->GetElementIID(), company);
    EXPECT_EQ(form.CustomerPages()->currentIndex(), 1);
    EXPECT_EQ(form.LinkmanBox()->text(), QStringLiteral("李四"));
    EXPECT_EQ(form.IDCardBox(1)->text(), QStringLiteral("37010219700101567X"));
    EXPECT_EQ(form.PhoneBox(1)->text(), QStringLiteral("0532-2"));
    EXPECT_EQ(form.AddressBox(1)->text(), QStringLiteral("青岛市"));
    // The note was blank, so the plan found no sale place to respect and put in its own.
    EXPECT_EQ(form.SalePlaceBox()->currentData().toUuid(), salePlace2) << "the plan's sale place for an empty one";
    EXPECT_EQ(form.EmployeeBox()->currentText(), QStringLiteral("王经理")) << "the plan's business contact";
    EXPECT_EQ(form.TradeBox()->currentText(), QStringLiteral("港湾"));
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("host-to-cust-form-company.png")));

    // A sale place already chosen stays; the person's page takes the person.
    form.SalePlaceBox()->setCurrentIndex(form.SalePlaceBox()->findData(salePlace));
    ChooseCustomer(form, QStringLiteral("鲁路桥公司"));
    ChooseCustomer(form, QStringLiteral("张三"));
    EXPECT_EQ(form.CustomerPages()->currentIndex(), 0);
    // The person chosen in between makes this a real change of customer, so the company's plan is
    // applied anew and still has to leave the sale place chosen by hand alone.
    ChooseCustomer(form, QStringLiteral("鲁路桥公司"));
    EXPECT_EQ(form.SalePlaceBox()->currentData().toUuid(), salePlace);

    // A company's note needs its responsible person.
    QTest::mouseClick(form.NumberButton(), Qt::LeftButton);
    // Number, sale place and customer are in place by now, so the emptied contact is what OK
    // complains about.
    form.LinkmanBox()->clear();
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(form.LastCheckTitle(), QStringLiteral("联系人不能为空。"));
}

// The customer's status has to be looked up when OK is pressed. The customer was enabled while it
// was being chosen, so a check made at that moment would miss the change.
TEST_F(FmHostToCustTest, ACustomerDisabledMeanwhileIsNotTaken)
{
    const QUuid host = Receive(QStringLiteral("X1"));
    TFmHostToCust form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.show();
    QTest::mouseClick(form.NumberButton(), Qt::LeftButton);
    FillIn(form, QStringLiteral("X1"));
    // Another user disables the customer before OK.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update ECust set Status=-1 where IID=") + conn->GuidToSql(person)), S_OK);
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(form.LastCheckTitle(), QStringLiteral("数据无效"));
    EXPECT_EQ(form.LastCheckText(), QStringLiteral("客户 张三 已经停用,不能选择已禁用的数据。"));
    EXPECT_TRUE(form.isVisible());
    // Nothing in the form is touched between the two presses of OK. That the second one passes
    // shows that the status was the sole obstacle and that the refusal kept what had been filled
    // in.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update ECust set Status=0 where IID=") + conn->GuidToSql(person)), S_OK);
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(form.LastCheckText().isEmpty()) << U(form.LastCheckText());
    // The form passed its checks, but no note was asked to save, so the host still has no live
    // note.
    EXPECT_EQ(LiveNotesOf(host), 0);
}

// A word typed into "客户名称" goes with its button into the select window;
// a name the look-up refused is not looked up again at every change of
// the focus, only once it changes.
TEST_F(FmHostToCustTest, ATypedCustomerWordGoesToTheWindowAndARefusedNameIsNotAskedAgain)
{
    TFmHostToCust form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.show();
    form.activateWindow();
    // Key presses and focus changes reach the boxes as they do for a user once the window is
    // active, and leaving the customer box is what starts the look-up.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, kAnswerWaitMs));
    QStringList words;
    // This stands in for the select window and notes each word it is opened with, so the length of
    // words counts the look-ups. S_FALSE without elements is the answer of a window closed without
    // a choice.
    TTindarelProgam::SetElementPicker([&](const Ref<IProgram>&, const Ref<IInterface>&, const QString& word,
                                          const Ref<IInterfaceList>&, bool, Ref<IInterfaceList>& elements) {
        words << word;
        elements = nullptr;
        return HResult(S_FALSE);  // the user closes the window
    });
    TElementEdit* cust = form.CustomerBox();
    cust->setFocus();
    TypeText(cust, QStringLiteral("无此客户"));
    QTest::keyClick(cust, Qt::Key_Tab);
    ASSERT_EQ(words, QStringList{QStringLiteral("无此客户")}) << "looked up once when the box is left";
    for (int i = 0; i < 3; ++i) {
        // Focus comes and goes three times with the text unchanged. If each loss of focus asked
        // again, words would hold four entries instead of one.
        cust->setFocus();
        QTest::keyClick(cust, Qt::Key_Tab);
    }
    EXPECT_EQ(words.size(), 1) << "not again at every change of the focus";
    // The button is found by its caption among the form's children, so a changed caption fails the
    // ASSERT below.
    QPushButton* button = nullptr;
    for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("客户名称..."))
            button = b;
    ASSERT_TRUE(button);
    // Pressing the button is an express request, so it opens the window even for a name already
    // refused: the count goes from 1 to 2.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(U(words[1]), U(QStringLiteral("无此客户"))) << "the window opens on the typed word";
    cust->setFocus();
    // End drops a selection and puts the cursor behind the text, so the typed "公司" is added to
    // "无此客户" and does not replace it.
    QTest::keyClick(cust, Qt::Key_End);
    TypeText(cust, QStringLiteral("公司"));
    QTest::keyClick(cust, Qt::Key_Tab);
    ASSERT_EQ(words.size(), 3) << "a changed name is looked up";
    EXPECT_EQ(U(words[2]), U(QStringLiteral("无此客户公司")));
    // The picker is set on the program, not on the form, and its lambda refers to the local words.
    // It has to be taken off before that list goes out of scope.
    TTindarelProgam::SetElementPicker(nullptr);
}

// Four edits of one stored note, each prepared by a change made directly in the store or by
// another login. The results are read back from the store, not from the note object.
TEST_F(FmHostToCustTest, EditingKeepsTheHostAndNumberAndTheStoredCustomerType)
{
    const QUuid host = Receive(QStringLiteral("E1"));
    auto saved = NewNote(host);
    ASSERT_EQ(saved->GetSQLVoucherOP().Save(), S_OK);
    const QString row = QStringLiteral(" where IID=") + conn->GuidToSql(saved->GetIID());
    const QString where = QStringLiteral(" from V_HostToCust") + row;
    // A note stored without a number: the edit check says so, and nothing is changed.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_HostToCust set SN=''") + row), S_OK);
    // The note is read after the direct update, so that it carries the emptied number into the
    // form.
    auto note = Read(saved->GetIID());
    bool seen = false;
    WhenDialogShown<TFmHostToCust>([&](TFmHostToCust* form) {
        // Edit would also fail if the form had not opened at all. The flag tells that apart from
        // the refusal wanted here.
        seen = true;
        // An edit may change neither the host nor the number, so their boxes and the verify button
        // are switched off, and there is no next note to continue with.
        EXPECT_FALSE(form->ModelBox()->isEnabled());
        EXPECT_FALSE(form->SerialBox()->isEnabled());
        EXPECT_FALSE(form->NumberBox()->isEnabled());
        EXPECT_FALSE(form->VerifyButton()->isEnabled());
        EXPECT_FALSE(form->ContinueBox()->isVisible());
        EXPECT_EQ(form->OkButton()->text(), QStringLiteral("修改"));
        EXPECT_EQ(form->SerialBox()->text(), QStringLiteral("E1"));
        EXPECT_EQ(form->ModelBox()->currentData().toUuid(), model);
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        // The edit names the number in the title, unlike a new note, which puts "必录项" there and
        // names the field in the text.
        EXPECT_EQ(form->LastCheckTitle(), QStringLiteral("单据编号>> 不能为空。"));
        EXPECT_EQ(form->LastCheckText(), QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项"));
        EXPECT_TRUE(form->isVisible());
        // The form stays open after a refusal and Edit waits for it, so it has to be closed here.
        // Closing it this way also makes Edit return something other than S_OK.
        form->reject();
    });
    EXPECT_NE(note->GetSQLVoucherOP().Edit(), S_OK);
    ASSERT_TRUE(seen);

    // The customer was disabled since: an edit keeps the note's own customer.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_HostToCust set SN='J-1'") + row), S_OK);
    // The same change makes a new note refuse the customer. In an edit the customer is already the
    // note's own, and OK has to let it pass.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update ECust set Status=-1 where IID=") + conn->GuidToSql(person)), S_OK);
    note = Read(saved->GetIID());
    WhenDialogShown<TFmHostToCust>([&](TFmHostToCust* form) {
        EXPECT_EQ(form->CustomerBox()->text(), QStringLiteral("张三"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckTitle() + form->LastCheckText());
        // If OK was refused against expectation, the form would stay open and Edit would not
        // return. Closing it turns a hang into a reported failure.
        if (form->isVisible())
            form->reject();
    });
    EXPECT_EQ(note->GetSQLVoucherOP().Edit(), S_OK) << U(conn->GetLastError());

    // Another customer, of the other type: its fields are written, the type stays.
    WhenDialogShown<TFmHostToCust>([&](TFmHostToCust* form) {
        ChooseCustomer(*form, QStringLiteral("鲁路桥公司"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckTitle() + form->LastCheckText());
        if (form->isVisible())
            form->reject();
    });
    ASSERT_EQ(note->GetSQLVoucherOP().Edit(), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Cust_Name") + where).toString(), QStringLiteral("鲁路桥公司"));
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Cust_Linkman") + where).toString(), QStringLiteral("李四"));
    // The note was made for a person, type 0, and now carries a company's name and contact. The
    // type still reads 0, so an edit does not take it from the new customer.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Cust_Type") + where).toInt(), 0);
    EXPECT_EQ(QUuid(conn->QueryValue(QStringLiteral("select Host_IID") + where).toString()), host);

    // A sale place out of the user's range: the picker does not offer it, and
    // put in by the program the edit's refusal names no sale place.
    LogInLimitedTo(QStringLiteral("clerk"), 63, salePlace);
    // The note is read again under the limited login, so that the edit is judged by that user's
    // rights.
    note = Read(saved->GetIID());
    ASSERT_TRUE(note);
    seen = false;
    WhenDialogShown<TFmHostToCust>([&](TFmHostToCust* form) {
        seen = true;
        // findData answers -1 for a value the list does not hold.
        EXPECT_LT(form->SalePlaceBox()->findData(salePlace2), 0) << "a sale place of another range is not offered";
        // Choose puts the sale place in although the list does not offer it. Without this the
        // rights check behind OK could not be reached from the form.
        form->SalePlaceBox()->Choose(salePlace2);
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(form->LastCheckTitle(), QStringLiteral("权限不足"));
        EXPECT_EQ(form->LastCheckText(), QStringLiteral("无权录入 '网点' 的相关单据。"));
        form->reject();
    });
    EXPECT_NE(note->GetSQLVoucherOP().Edit(), S_OK);
    EXPECT_TRUE(seen);
}

TEST_F(FmHostToCustTest, AutoNumberDrawsARealNumberAndTheDateIsKeptWhenTheFlagSaysSo)
{
    TFmHostToCust form(nullptr);
    // The flags are told by their position among the checkable actions, so the order and the count
    // of four matter to everything that follows.
    QList<QAction*> flags;
    for (QAction* action : form.ContinueBox()->actions())
        if (action->isCheckable())
            flags << action;
    ASSERT_EQ(flags.size(), 4);
    EXPECT_EQ(flags[0]->text(), QStringLiteral("自动编号"));
    EXPECT_FALSE(flags[0]->isChecked());
    EXPECT_EQ(flags[1]->text(), QStringLiteral("保持上一次时间"));
    EXPECT_TRUE(flags[1]->isChecked());
    EXPECT_EQ(flags[2]->text(), QStringLiteral("保持上一次主机型号"));
    EXPECT_EQ(flags[3]->text(), QStringLiteral("保持上一次省区组"));

    auto note = Blank();
    // The first of June differs from the date of the fixture, so a kept date can be told from a
    // freshly set one.
    note->Prem().VrDate = At(2024, 6, 1);
    ASSERT_EQ(form.ReadFromElement(note), S_OK);
    EXPECT_TRUE(form.NumberBox()->text().isEmpty());
    EXPECT_EQ(form.DateBox()->date(), QDate(2024, 6, 1)) << "the date is kept";

    // Trigger toggles: the first flag starts unchecked and goes on, the second starts checked and
    // goes off.
    flags[0]->trigger();  // 自动编号 on
    flags[1]->trigger();  // 保持上一次时间 off
    note->Prem().VrDate = At(2024, 6, 1);
    // Without an identity the same note object is read as a new one. The date is also put back, so
    // that a form still keeping it would show the first of June.
    note->SetElementIID(QUuid());
    ASSERT_EQ(form.ReadFromElement(note), S_OK);
    const QString number = form.NumberBox()->text();
    // The number is made of a date and a counter, and this is the first draw, hence the 1 at the
    // end.
    EXPECT_EQ(number, QStringLiteral("2024-06-17-1")) << U(number);
    EXPECT_NE(number, QStringLiteral("GetAutoSN"));
    EXPECT_EQ(form.DateBox()->date(), today);

    // Saved with that number, the note keeps it; the next one draws the next.
    const QUuid host = Receive(QStringLiteral("A1"));
    // NumberButton is not pressed in this form, so its number has to come from the flag switched
    // on in the other form. The earlier draw of 2024-06-17-1 was not saved, so the same number is
    // given again here. Once this note is stored, the next draw gives 2024-06-17-2.
    WhenDialogShown<TFmHostToCust>([&](TFmHostToCust* f) {
        FillIn(*f, QStringLiteral("A1"));
        QTest::mouseClick(f->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(f->LastCheckText().isEmpty()) << U(f->LastCheckTitle() + f->LastCheckText());
    });
    auto blank = Blank();
    bool another = false;
    ASSERT_EQ(blank->EditAndSave(another, blank->GetEditor()), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select SN from V_HostToCust where Host_IID=") + conn->GuidToSql(host)).toString(),
              QStringLiteral("2024-06-17-1"));
    blank->SetElementIID(QUuid());
    ASSERT_EQ(form.ReadFromElement(blank), S_OK);
    EXPECT_EQ(form.NumberBox()->text(), QStringLiteral("2024-06-17-2"));
    // A number a live note has is not given twice.
    form.show();
    form.NumberBox()->setText(QStringLiteral("2024-06-17-1"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(form.LastCheckTitle(), QStringLiteral("单据编号重复"));
    // Just the beginning of the text is compared, as more may follow the sentence that names the
    // number.
    EXPECT_TRUE(form.LastCheckText().startsWith(QStringLiteral("[单据编号] 2024-06-17-1 已被其它主机交车单使用。")))
        << U(form.LastCheckText());
}

// A serial alone is enough for verifying when a single host bears it. The first press fills in the
// model, the second confirms model and serial together.
TEST_F(FmHostToCustTest, VerifyAndASerialWithoutAModel)
{
    Receive(QStringLiteral("ONLY1"));
    TFmHostToCust form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.show();
    TypeText(form.SerialBox(), QStringLiteral("ONLY1"));
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    EXPECT_EQ(form.ModelBox()->currentData().toUuid(), model) << "the one host's model is taken";
    // The list is emptied so that the count of one below belongs to the second press.
    messages.clear();
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("该主机信息正确"));
    EXPECT_EQ(messages[0].caption, QStringLiteral("交车单"));

    // Enter and the arrows move between the boxes.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, kAnswerWaitMs));
    form.NumberBox()->setFocus();
    QTest::keyClick(form.NumberBox(), Qt::Key_Return);
    // A date edit may hand the focus to a line edit inside it, so either of the two counts. For
    // the same reason the next key goes to the widget that has the focus.
    EXPECT_TRUE(form.DateBox()->hasFocus() || form.DateBox()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(form.NumberBox()->hasFocus());
}

// The form's check and the save are two separate looks at the store. The other program delivers
// the host between them, so the check passes and the save has to refuse.
TEST_F(FmHostToCustTest, TwoProgramsDeliveringOneHostGiveOneNoteAndOneRefusal)
{
    const QUuid host = Receive(QStringLiteral("RACE1"));
    auto other = OtherProgram();
    ASSERT_TRUE(other->book);

    auto mine = Blank();
    bool open = false;
    WhenDialogShown<TFmHostToCust>([&](TFmHostToCust* form) {
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        FillIn(*form, QStringLiteral("RACE1"));
        // Between the check and the save the other program delivers the host.
        BeforeTheStore(*form, [&] {
            auto theirs = NewNote(host);
            // With the other program's account book the note is saved as that program's work.
            theirs->SetAccountBook(other->book);
            EXPECT_EQ(theirs->GetSQLVoucherOP().Save(), S_OK);
        });
        messages.clear();
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        // The host was free when the form looked, so the form has no complaint of its own. The
        // refusal arrives as a message from the save.
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
        // The form stays open for another host until the clerk gives up.
        open = form->isVisible();
        // The refused save leaves the form open, and EditAndSave does not return until it is
        // closed.
        form->done(QDialog::Rejected);
    });
    bool another = false;
    EXPECT_NE(mine->EditAndSave(another, mine->GetEditor()), S_OK);
    EXPECT_TRUE(open) << "the refusal keeps the form open";
    // The save tests the rule in its transaction and tells the form's own message.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("确认主机信息\r\nSD16 RACE1 已经有交车单。")));
    // After the failed save the note has no identity, so it still counts as new. The one live note
    // of the host is the other program's.
    EXPECT_TRUE(mine->GetIID().isNull());
    EXPECT_EQ(LiveNotesOf(host), 1);
}

TEST_F(FmHostToCustTest, ANotePreparedByARequestIsCompletedInTheDerivedModeAndKeepsTheRequestsNumber)
{
    const QUuid delivered = Receive(QStringLiteral("R1")), free = Receive(QStringLiteral("R2"));
    DeliveredWith(delivered, 0);
    const QUuid request = NewGUID();
    // What a delivery request hands the note it prepares.
    auto prepared = [&](const QUuid& host) {
        // NewNote gives a filled note. The lambda gives it an identity before it is stored, takes
        // its number away so that the user must draw one, and ties it to the request by number,
        // identity and type.
        auto note = NewNote(host);
        note->SetElementIID(NewGUID());
        note->SetSN(QString());
        auto& r = note->Record();
        // The angle brackets have to come back unchanged when the stored note is read at the end.
        r.VSourceSN = QStringLiteral("SQ-<7>");
        r.VSourceIID = request;
        r.VSourceTypeIID = TavKinds::HostToCustRequest;
        return note;
    };

    // The host check of the form refuses a host with a live note: the user
    // sees why, and cancelling writes nothing.
    auto refused = prepared(delivered);
    QString title, text;
    // It starts as true, so the check below also fails if the form is not shown at all.
    bool continueOffered = true;
    WhenDialogShown<TFmHostToCust>([&](TFmHostToCust* form) {
        continueOffered = form->ContinueBox()->isVisible();
        EXPECT_EQ(form->SerialBox()->text(), QStringLiteral("R1"));
        EXPECT_EQ(form->CustomerBox()->text(), QStringLiteral("张三"));
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        title = form->LastCheckTitle();
        text = form->LastCheckText();
        EXPECT_TRUE(form->isVisible());
        form->reject();
    });
    auto newOne = query<INewOneAble>(std::static_pointer_cast<IHostVoucherElement>(refused));
    ASSERT_TRUE(newOne);
    // NewOne opens the form on the prepared note and returns after it closes, here by the reject
    // in the callback.
    EXPECT_NE(newOne->NewOne(), S_OK);
    EXPECT_FALSE(continueOffered) << "a prepared note offers no continue";
    EXPECT_EQ(title, QStringLiteral("确认主机信息"));
    EXPECT_EQ(text, QStringLiteral("SD16 R1 已经有交车单。\r\n\r\n"));
    // The rows are counted by the request's identity, which no other note carries, so a prepared
    // note that slipped into the store would show. The one live note of the host is the one saved
    // at the start.
    EXPECT_EQ(CountRows(QStringLiteral("V_HostToCust where VSourceIID=") + conn->GuidToSql(request)), 0);
    EXPECT_EQ(LiveNotesOf(delivered), 1);

    // A free host: the note is saved with the request's number and identity.
    auto note = prepared(free);
    WhenDialogShown<TFmHostToCust>([&](TFmHostToCust* form) {
        // The number is all the prepared note lacks, so one press makes it ready for OK.
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("host-to-cust-form-derived.png")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckTitle() + form->LastCheckText());
    });
    newOne = query<INewOneAble>(std::static_pointer_cast<IHostVoucherElement>(note));
    ASSERT_EQ(newOne->NewOne(), S_OK) << U(conn->GetLastError());
    // The note is read back from the store, so the values compared are those saved, not those
    // still held by the object.
    auto back = Read(note->GetIID());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Record().Host_IID, free);
    EXPECT_EQ(back->Record().VSourceIID, request);
    EXPECT_EQ(back->Record().VSourceTypeIID, TavKinds::HostToCustRequest);
    // The request's number sits in an own column of the note, read here by its index. The note's
    // own number is a separate value, drawn in the form.
    EXPECT_EQ(back->GetOwnColumnValue(19).toString(), QStringLiteral("SQ-<7>"));
    EXPECT_FALSE(back->GetSN().isEmpty());
    EXPECT_EQ(LiveNotesOf(free), 1);
}

TEST_F(FmHostToCustTest, TheNotePreparesTheMoveNoteThatBringsTheHostToItsSalePlace)
{
    const QUuid host = Receive(QStringLiteral("M1"));
    auto note = NewNote(host);
    // The host was received at salePlace and is sold at salePlace2, so there is a way for it to be
    // moved.
    note->Record().SalePlace_IID = salePlace2;
    note->Prem().VrDate = At(2024, 6, 15);
    ASSERT_EQ(note->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(PlaceOf(host).organ, salePlace) << "the note itself moves nothing";

    // Cancelled: nothing is written.
    WhenDialogShown<TFmHostMoveStorage>([](TFmHostMoveStorage* form) { form->reject(); });
    // The callback just cancels, so BuildMoveNote must report failure and leave no move note.
    EXPECT_NE(note->BuildMoveNote(), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMoveStorage")), 0);

    WhenDialogShown<TFmHostMoveStorage>([&](TFmHostMoveStorage* form) {
        // The move form opens with the target, the present storage place and the serial taken from
        // the delivery note and the host. The number is left for the user.
        EXPECT_EQ(form->SalePlaceBox()->currentData().toUuid(), salePlace2);
        EXPECT_EQ(form->FromLocationBox()->text(), QStringLiteral("一号库"));
        EXPECT_EQ(form->SerialBox()->text(), QStringLiteral("M1"));
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("host-to-cust-move-note.png")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
    });
    EXPECT_EQ(note->BuildMoveNote(), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMoveStorage where MoveStyle=0 and ToLocType=101")), 1);
    EXPECT_EQ(CountRows(QStringLiteral("RHostMoveLog where Host_IID=") + conn->GuidToSql(host)), 1);
    // The move note takes the date of the delivery note, set to 15 June above. The first ten
    // characters are the date without the time.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select VrDate from V_HostMoveStorage")).toString().left(10),
              QStringLiteral("2024-06-15"));
    EXPECT_EQ(PlaceOf(host).organ, salePlace2);

    // A host that left storage meanwhile: the move form's host check refuses,
    // the user sees why, and cancelling writes nothing.
    const QUuid away = Receive(QStringLiteral("M2"));
    auto second = NewNote(away);
    ASSERT_EQ(second->GetSQLVoucherOP().Save(), S_OK);
    // The host leaves storage after its delivery note is saved and before the move is prepared, so
    // BuildMoveNote meets a host that is no longer there.
    ASSERT_EQ(NewMove(away, THostMoveStorageElement::External, QUuid(), 105, QStringLiteral("外单位"))->GetSQLVoucherOP().Save(),
              S_OK);
    QString refusal;
    WhenDialogShown<TFmHostMoveStorage>([&](TFmHostMoveStorage* form) {
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        // The title is taken before the form closes and compared after BuildMoveNote has returned.
        refusal = form->LastCheckTitle();
        form->reject();
    });
    EXPECT_NE(second->BuildMoveNote(), S_OK);
    EXPECT_EQ(refusal, QStringLiteral("确认主机信息"));
    // The one row is from the move that took the host out. A second row would mean that the
    // refused move had been written.
    EXPECT_EQ(CountRows(QStringLiteral("RHostMoveLog where Host_IID=") + conn->GuidToSql(away)), 1);
}

} // namespace
