// The pickers of register rows on the host forms. When a row the document
// holds was disabled since: a receipt edited unchanged keeps its provider,
// model and sale place (in its own row and its host's), a new receipt does
// not offer them, a host whose model was disabled can still be moved, and a
// model whose main provider was disabled keeps it through its dialog. A
// picker searches its register with a typed word (Enter) or from its button,
// and shows a register's rows only to a user who may see the register.
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "basic/Fmmodel.h"
#include "basic/ModelFolder.h"
#include "grid/ElementEdit.h"
#include "hosts/FmHostInStorage.h"
#include "hosts/FmHostMoveStorage.h"
#include "hosts/HostInStorageConvert.h"
#include "hosts/FmHostToCust.h"
#include "hosts/HostMoveStorageConvert.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/ProviderFormBoxes.h"
#include "hosts/HostToCustConvert.h"
#include "hosts/LimitedUser.h"
#include "product/TavRegisterFolders.h"
#include "product/TavVoucherKinds.h"
#include "shell/FmSelect.h"
#include "support/PopupDriver.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/SelectWindowSteps.h"
#include "hosts/HostMoveFixture.h"
#include "support/FixtureWrites.h"

namespace {

class RegisterPickersTest : public HostMoveFixture {
protected:
    void SetUp() override
    {
        HostMoveFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterSelectWindow();
        // The fixture's rows filed in their registers, as their dialogs file them.
        for (const auto& [table, root] : {std::pair{"EProvider", TavRegisters::Providers}, std::pair{"EModel", TavRegisters::Models},
                                          std::pair{"ESalePlace", TavRegisters::SalePlaces}})
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                          QStringLiteral("update %1 set PathIID=%2").arg(QLatin1String(table), conn->GuidToSql(root))),
                      S_OK);
    }
    // A row of a register filed in the register's top folder `root`.
    QUuid AddRow(const char* table, const char* nameColumn, const QString& name, const QUuid& root,
                 const QString& moreNames = QString(), const QString& moreValues = QString())
    {
        const QUuid id = NewGUID();
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into %1(IID,PathIID,%2%3) values (%4,%5,%6%7)")
                                             .arg(QLatin1String(table), QLatin1String(nameColumn), moreNames,
                                                  conn->GuidToSql(id), conn->GuidToSql(root), conn->QuotedStr(name),
                                                  moreValues)),
                  S_OK);
        return id;
    }
    // The caption of the row the select window has focused.
    static QString FocusedCaption(TFmSelect& window)
    {
        auto element = query<IElement>(window.GetFocusedElement());
        return element ? element->GetCaption() : QString();
    }
    void Disable(const QString& table, const QUuid& id)
    {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update %1 set Status=-1 where IID=%2").arg(table, conn->GuidToSql(id))),
                  S_OK);
    }
    QUuid Stored(const QString& sql) { return QUuid(conn->QueryValue(sql).toString()); }
    // The form of a new receipt, shown.
    void ShowNewReceipt(TFmHostInStorage& form)
    {
        THostInStorageConvert convert(book);
        ASSERT_EQ(form.ReadFromElement(convert.CreateNew()), S_OK);
        form.show();
    }
};

TEST_F(RegisterPickersTest, AReceiptEditedUnchangedKeepsItsDisabledProviderModelAndSalePlace)
{
    const QUuid host = Receive(QStringLiteral("K1"));
    const QUuid receiptIID = receiptOf.value(host);
    Disable(QStringLiteral("EProvider"), provider);
    Disable(QStringLiteral("EModel"), model);
    Disable(QStringLiteral("ESalePlace"), salePlace);
    auto receipt = std::dynamic_pointer_cast<THostInStorageElement>(book->GetHostInStorage(receiptIID));
    ASSERT_TRUE(receipt);

    bool shown = false;
    WhenDialogShown<TFmHostInStorage>([&](TFmHostInStorage* form) {
        shown = true;
        EXPECT_EQ(form->ProviderBox()->currentText(), QStringLiteral("山推厂"));
        EXPECT_EQ(form->ModelBox()->currentText(), QStringLiteral("SD16"));
        EXPECT_EQ(form->SalePlaceBox()->currentText(), QStringLiteral("一号库"));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("host-in-storage-disabled-rows.png")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
    });
    ASSERT_EQ(query<IEditable>(receipt)->Edit(), S_OK);
    ASSERT_TRUE(shown);
    const QString where = QStringLiteral(" where IID=");
    EXPECT_EQ(Stored(QStringLiteral("select Provider_IID from V_HostInStorage") + where + conn->GuidToSql(receiptIID)), provider);
    EXPECT_EQ(Stored(QStringLiteral("select Provider_IID from CHostObject") + where + conn->GuidToSql(host)), provider);
    EXPECT_EQ(Stored(QStringLiteral("select Host_model_IID from V_HostInStorage") + where + conn->GuidToSql(receiptIID)), model);
    EXPECT_EQ(Stored(QStringLiteral("select SalePlace_IID from V_HostInStorage") + where + conn->GuidToSql(receiptIID)),
              salePlace);

    // A new receipt offers the active rows only.
    THostInStorageConvert convert(book);
    TFmHostInStorage blank(nullptr);
    ASSERT_EQ(blank.ReadFromElement(convert.CreateNew()), S_OK);
    EXPECT_LT(blank.ProviderBox()->findData(provider), 0);
    EXPECT_LT(blank.ModelBox()->findData(model), 0);
    EXPECT_GE(blank.SalePlaceBox()->findData(salePlace2), 0);
    EXPECT_LT(blank.SalePlaceBox()->findData(salePlace), 0);
}

TEST_F(RegisterPickersTest, AHostOfADisabledModelIsFoundByItsSerialAndMoved)
{
    const QUuid host = Receive(QStringLiteral("DM'1"));
    Disable(QStringLiteral("EModel"), model);
    THostMoveStorageConvert convert(book);
    auto move = std::dynamic_pointer_cast<THostMoveStorageElement>(convert.CreateNew());
    TFmHostMoveStorage form(nullptr);
    ASSERT_EQ(form.ReadFromElement(move), S_OK);
    form.show();
    EXPECT_LT(form.ModelBox()->findData(model), 0) << "a new note offers the active models";

    // The serial number alone: the host's model is taken though it is no longer offered.
    TypeText(form.SerialBox(), QStringLiteral("DM'1"));
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    EXPECT_EQ(form.ModelBox()->ChosenIID(), model);
    EXPECT_EQ(form.ModelBox()->currentText(), QStringLiteral("SD16"));
    messages.clear();
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("该主机信息正确"));

    QTest::mouseClick(form.NumberButton(), Qt::LeftButton);
    form.SalePlaceBox()->setCurrentIndex(form.SalePlaceBox()->findData(salePlace2));
    Q_EMIT form.SalePlaceBox()->activated(form.SalePlaceBox()->currentIndex());
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(form.LastCheckText().isEmpty()) << U(form.LastCheckText());
    ASSERT_EQ(form.WriteToElement(move), S_OK);
    ASSERT_EQ(move->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(PlaceOf(host).organ, salePlace2);
}

TEST_F(RegisterPickersTest, AModelKeepsItsDisabledMainProviderThroughItsDialog)
{
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update EModel set Provider_IID=%1, ProductName='推土机' where IID=%2")
                                         .arg(conn->GuidToSql(provider), conn->GuidToSql(model))),
              S_OK);
    Disable(QStringLiteral("EProvider"), provider);
    auto element = std::dynamic_pointer_cast<TModelElement>(book->GetModel(model));
    ASSERT_TRUE(element);
    bool shown = false;
    WhenDialogShown<TFmmodel>([&](TFmmodel* form) {
        shown = true;
        EXPECT_EQ(form->EProviderELement->GetElementIID(), provider);
        EXPECT_EQ(form->EProviderELement->text(), QStringLiteral("山推厂"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    bool another = false;
    ASSERT_EQ(element->EditAndSave(another, element->GetEditor()), S_OK);
    ASSERT_TRUE(shown);
    EXPECT_EQ(Stored(QStringLiteral("select Provider_IID from EModel where IID=") + conn->GuidToSql(model)), provider);
}

// "供货商..." is a button that opens the providers in the select window, and
// a word typed into the box (Chinese comes through the input method) and
// Enter find the provider: at once when one name holds the word, in the
// select window with the word as its search text when several do.
TEST_F(RegisterPickersTest, ATypedWordAndEnterOrTheButtonPickTheReceiptsProvider)
{
    const QUuid xugong = AddRow("EProvider", "ProviderName", QStringLiteral("徐工集团"), TavRegisters::Providers);
    const QUuid shantuiWorks = AddRow("EProvider", "ProviderName", QStringLiteral("山推工程"), TavRegisters::Providers);
    TFmHostInStorage form(nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowNewReceipt(form));
    TRegisterChoiceBox* box = form.ProviderBox();
    ASSERT_TRUE(box->Button());
    EXPECT_EQ(box->Button()->text(), QStringLiteral("供货商..."));

    // One name holds the word: taken at once.
    {
        TSelectWindowCloser windows;
        box->setFocus();
        TypeText(box, QStringLiteral("徐工"));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(windows.Shown(), 0);
    }
    EXPECT_EQ(box->ChosenIID(), xugong);
    EXPECT_EQ(box->currentText(), QStringLiteral("徐工集团"));

    // Two names hold it: the select window offers them under the word.
    QString word;
    int rows = -1;
    WhenSelectWindowShows([&](TFmSelect& window) {
        word = window.SearchBox()->text();
        rows = window.List()->Model()->rowCount();
        EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("register-picker-word.png")));
        window.List()->setFocus();
        for (int i = 0; i < rows && FocusedCaption(window) != QStringLiteral("山推工程"); ++i)
            QTest::keyClick(window.List(), Qt::Key_Down);
        if (FocusedCaption(window) == QStringLiteral("山推工程"))
            QTest::keyClick(window.List(), Qt::Key_Return);
        else
            window.reject();
    });
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    TypeText(box, QStringLiteral("山推"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(word, QStringLiteral("山推"));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(box->ChosenIID(), shantuiWorks);
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("host-in-storage-provider-picked.png")));

    // The button opens the register; cancelling keeps the choice.
    {
        TSelectWindowCloser windows;
        QTest::mouseClick(box->Button(), Qt::LeftButton);
        EXPECT_EQ(windows.Shown(), 1);
    }
    EXPECT_EQ(box->ChosenIID(), shantuiWorks);

    // The balloon of an empty picker points at that button.
    QTest::mouseClick(form.NumberButton(), Qt::LeftButton);
    box->Choose(QUuid());
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(form.LastCheckText(), QStringLiteral("[供货商]不能为空。\r\n点击 供货商... 标签按钮可进行选择输入。"));
}

// A word typed into a register picker searches the register as it stands,
// not as the picker first read it: another desk's new row is taken by its
// name, and a row it renamed by its new name, not by its old one.
TEST_F(RegisterPickersTest, ATypedWordFindsWhatAnotherDeskAddedAndRenamed)
{
    const QUuid xugong = AddRow("EProvider", "ProviderName", QStringLiteral("徐工集团"), TavRegisters::Providers);
    TFmHostInStorage form(nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowNewReceipt(form));
    TRegisterChoiceBox* box = form.ProviderBox();
    // The word typed, Enter; how many select windows showed (each cancelled).
    const auto pick = [&](const QString& word) {
        TSelectWindowCloser windows;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        TypeText(box, word);
        QTest::keyClick(box, Qt::Key_Return);
        return windows.Shown();
    };
    EXPECT_EQ(pick(QStringLiteral("徐工")), 0);
    EXPECT_EQ(box->ChosenIID(), xugong);

    auto other = OtherProgram();
    const QUuid liugong = NewGUID();
    ASSERT_EQ(Fixture(other->conn)->ExecuteBatch(other->conn->JoinSql(
                  {other->conn->InsertSql(QStringLiteral("EProvider"),
                                          {QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("ProviderName")},
                                          {other->conn->GuidToSql(liugong), other->conn->GuidToSql(TavRegisters::Providers),
                                           other->conn->QuotedStr(QStringLiteral("柳工机械"))}),
                   QStringLiteral("update EProvider set ProviderName=%1, ModifiedTime=getdate() where IID=%2;")
                       .arg(other->conn->QuotedStr(QStringLiteral("徐州重工")), other->conn->GuidToSql(xugong))})),
              S_OK)
        << U(other->conn->GetLastError());

    EXPECT_EQ(pick(QStringLiteral("柳工")), 0) << "another desk's new row is not found by its name";
    EXPECT_EQ(box->ChosenIID(), liugong);
    EXPECT_EQ(U(box->currentText()), U(QStringLiteral("柳工机械")));
    EXPECT_EQ(pick(QStringLiteral("徐州")), 0) << "a row another desk renamed is not found by its new name";
    EXPECT_EQ(box->ChosenIID(), xugong);
    EXPECT_EQ(U(box->currentText()), U(QStringLiteral("徐州重工")));
    EXPECT_EQ(pick(QStringLiteral("徐工集团")), 1) << "a row another desk renamed is taken by its old name";
    EXPECT_EQ(box->ChosenIID(), xugong);
}

// The picker's register read again ("操作" → "刷新") after another desk
// deleted the row the clerk had in focus: that row is no longer the one
// chosen, and "选择" does not hand it to the form.
TEST_F(RegisterPickersTest, APickerReadAgainDoesNotKeepARowAnotherDeskDeletedAsTheChosenOne)
{
    const QUuid xugong = AddRow("EProvider", "ProviderName", QStringLiteral("徐工集团"), TavRegisters::Providers);
    AddRow("EProvider", "ProviderName", QStringLiteral("柳工机械"), TavRegisters::Providers);
    TFmHostInStorage form(nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowNewReceipt(form));
    TRegisterChoiceBox* box = form.ProviderBox();
    box->Choose(QUuid());
    auto other = OtherProgram();
    bool deleted = false;
    QString focusedAfter;
    WhenSelectWindowShows([&](TFmSelect& window) {
        window.List()->setFocus();
        for (int i = 0; i < window.List()->Model()->rowCount() && FocusedCaption(window) != QStringLiteral("徐工集团"); ++i)
            QTest::keyClick(window.List(), Qt::Key_Down);
        if (FocusedCaption(window) != QStringLiteral("徐工集团")) {
            window.reject();
            return;
        }
        deleted = Fixture(other->conn)->ExecuteNoRecords(
                      QStringLiteral("delete from EProvider where IID=%1;").arg(other->conn->GuidToSql(xugong)))
                  == S_OK;
        // "操作" → "刷新(&R)", as the clerk reads the register again.
        QMenu* operate = nullptr;
        for (QMenu* menu : window.findChildren<QMenu*>())
            for (QAction* action : window.findChildren<QAction*>())
                if (action->text() == QStringLiteral("操作") && action->menu() == menu)
                    operate = menu;
        if (operate) {
            emit operate->aboutToShow();
            if (QAction* refresh = MenuAction(operate, QStringLiteral("刷新(&R)")))
                refresh->trigger();
        }
        QApplication::processEvents();
        focusedAfter = FocusedCaption(window);
        window.List()->setFocus();
        QTest::keyClick(window.List(), Qt::Key_Return);
        if (window.isVisible())
            window.reject();
    });
    QTest::mouseClick(box->Button(), Qt::LeftButton);
    ASSERT_TRUE(deleted) << U(other->conn->GetLastError());
    EXPECT_NE(U(focusedAfter), U(QStringLiteral("徐工集团"))) << "the row deleted is still the one in focus";
    EXPECT_NE(box->ChosenIID(), xugong) << "the row deleted is handed to the form";
}

// A picker offers what the register's own list shows the user: to a clerk
// without a register's right its box lists none of its rows (only the row a
// document holds) and its select window refuses him, both ways to it; with
// the right the rows are there. The sale places a document is entered for
// are the exception: the clerk's own place is listed to him either way.
TEST_F(RegisterPickersTest, APickerShowsARegistersRowsOnlyToAUserWithItsRight)
{
    struct Case {
        const char* what;
        QUuid kind;
        int which;  // the row list of THostInStorageElement::ReadChoiceRows; -1 none
        QUuid row;
        QString word;
    };
    const QUuid account = AddRow("ECapitalAccount", "CapitalAccountName", QStringLiteral("基本户"), QUuid());
    const QUuid heading = AddRow("EPriceHeading", "HeadingName", QStringLiteral("返利"), TavRegisters::PriceUpHeadings,
                                 QStringLiteral(",Direction"), QStringLiteral(",1"));
    const QUuid bank = AddRow("EBank", "ShortName", QStringLiteral("工行"), TavRegisters::Banks);
    const QUuid cust = AddCust(0, QStringLiteral("张三"), QString(), QStringLiteral("110101"), QString(), QStringLiteral("138"));
    const Case cases[] = {
        {"providers", TavRegisters::Providers, HostChoice::Providers, provider, QStringLiteral("山推")},
        {"models", TavRegisters::Models, HostChoice::Models, model, QStringLiteral("SD")},
        {"sale places", TavRegisters::SalePlaces, HostChoice::SalePlaces, salePlace, QStringLiteral("一号")},
        {"price headings", TavRegisters::PriceHeadings, HostChoice::PriceHeadings, heading, QStringLiteral("返利")},
        {"capital accounts", TavRegisters::CapitalAccounts, HostChoice::CapitalAccounts, account, QStringLiteral("基本")},
        {"banks", TavRegisters::Banks, -1, bank, QStringLiteral("工行")},
        {"customers", TavRegisters::Customers, -1, cust, QStringLiteral("张三")},
    };
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("clerk"), {{TavKinds::HostInStorage, 0xFF}}, {salePlace}), S_OK);
    for (const bool mayView : {false, true}) {
        ASSERT_TRUE(LogIn(mayView ? QStringLiteral("Administrator") : QStringLiteral("clerk"),
                          mayView ? QStringLiteral("secret") : QStringLiteral("pw")));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (mayView ? " with the right" : " without the right"));
            if (c.which >= 0) {
                TRegisterChoiceBox box;
                FillRegisterBox(&box, book, c.which, QUuid());
                const bool own = c.which == HostChoice::SalePlaces;  // the clerk's place
                EXPECT_EQ(box.findData(c.row) >= 0, mayView || own);
                EXPECT_EQ(box.count() > 0, mayView || own);
                // The row a document holds is shown whatever the user may see.
                FillRegisterBox(&box, book, c.which, c.row);
                box.Choose(c.row, QStringLiteral("held"));
                EXPECT_EQ(box.ChosenIID(), c.row);
            }
            Ref<IInterface> folder;
            book->GetSyntax(GUIDToString(c.kind), folder);
            ASSERT_TRUE(folder);
            messages.clear();
            TSelectWindowCloser windows;
            Ref<IInterface> picked;
            EXPECT_EQ(program->SelectElement(folder, c.word, picked), mayView ? S_OK : S_FALSE);
            auto unique = query<IUniqueObject>(picked);
            EXPECT_EQ(unique ? unique->GetIID() : QUuid(), mayView ? c.row : QUuid());
            EXPECT_EQ(program->SelectElement(folder, QString(), picked), S_FALSE);
            EXPECT_EQ(windows.Shown(), mayView ? 1 : 0) << "the window offers the register only to a user with its right";
            EXPECT_EQ(messages.size(), mayView ? 0 : 2);
            if (!messages.isEmpty()) {
                EXPECT_TRUE(messages[0].text.contains(QStringLiteral("没有权限"))) << U(messages[0].text);
            }
        }
    }
}

// The delivery note as a clerk who may deliver but not see the customers:
// "客户名称..." opens no list of them, a typed name finds none, and the
// model and sale-place pickers of the note still offer their registers'
// rows as his rights allow.
TEST_F(RegisterPickersTest, TheDeliveryNotesCustomerPickerRefusesAClerkWithoutTheCustomerRight)
{
    AddCust(0, QStringLiteral("张三"), QString(), QStringLiteral("110101"), QString(), QStringLiteral("138"));
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("shanghai"),
                             {{TavKinds::HostToCust, 0xFF}, {TavRegisters::Models, 1}, {TavRegisters::SalePlaces, 1}},
                             {salePlace}),
              S_OK);
    ASSERT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
    THostToCustConvert convert(book);
    TFmHostToCust form(nullptr);
    ASSERT_EQ(form.ReadFromElement(convert.CreateNew()), S_OK);
    form.show();
    EXPECT_GE(form.ModelBox()->findData(model), 0);
    EXPECT_GE(form.SalePlaceBox()->findData(salePlace), 0);

    TSelectWindowCloser windows;
    messages.clear();
    QPushButton* custButton = nullptr;
    for (QPushButton* button : form.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("客户名称..."))
            custButton = button;
    ASSERT_TRUE(custButton);
    QTest::mouseClick(custButton, Qt::LeftButton);
    form.CustomerBox()->setFocus();
    TypeText(form.CustomerBox(), QStringLiteral("张三"));
    QTest::keyClick(form.CustomerBox(), Qt::Key_Return);
    EXPECT_EQ(windows.Shown(), 0);
    EXPECT_FALSE(form.CustomerBox()->HasElement());
    ASSERT_GE(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("没有权限"))) << U(messages[0].text);
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("host-to-cust-customer-refused.png")));
}

} // namespace
