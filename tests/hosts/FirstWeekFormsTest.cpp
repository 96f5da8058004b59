// What a dealer met in the forms of a first week, in the real main window:
// a filled form thrown away by Escape or "取消" without a word, pickers that
// offered nothing to a new book (调价科目, 厂方代表, 营销代表) and a message
// that did not say what to do, a "continue" that kept the last host, and an
// empty 当前录入列表 after three receipts.
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "basic/FmBaseElement.h"
#include "data/DBPathFolder.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/FmHostFactorExtPrice.h"
#include "hosts/FmHostInStorage.h"
#include "hosts/FmHostProviderAgreement.h"
#include "hosts/FmHostToCust.h"
#include "hosts/HostWindowFixture.h"
#include "hosts/ProviderPayStylePages.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/FixtureWrites.h"

namespace {

// Looked up in `messages` as a whole entry, not as a part of one, so it must match the question to
// the last character, punctuation included.
const QString kDiscardQuestion = QStringLiteral("录入的内容尚未保存,确认放弃?");

// Drives the entry forms by mouse and keyboard. A test registers a handler with WhenDialogShown,
// then clicks a button or calls the register to open the form; the handler fills it, copies out
// what it sees and closes it, and the checks on the copies follow. Questions put by the program
// never wait for a person: SetUp installs an answerer that logs each text in `messages` and
// replies with `answer`.
class FirstWeekFormsTest : public HostWindowFixture {
protected:
    // Read at the moment a question comes, so a handler can switch from "否" to "是" between two
    // steps on the same open form.
    int answer = MsgBox::IdYes;

    void SetUp() override
    {
        HostWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Captures the fixture itself, not a copy of `answer`, so later changes to it take effect.
        // The log is shared with the rest of the fixture; tests that count questions clear it
        // first.
        program->SetMessageBoxAnswerer([this](const QString& text, const QString&, int) {
            messages << text;
            return answer;
        });
    }
    // The 制单 tab's button of a kind.
    static QToolButton* NewButton(TFmMain& window, const char* name)
    {
        QTabWidget* tabs = window.TaskTabs();
        tabs->setCurrentIndex(2);
        QApplication::processEvents();
        return tabs->widget(2)->findChild<QToolButton*>(QLatin1String(name));
    }
    // Finds the button by its caption, because the forms tried here are of different classes and
    // are handled as plain QDialog. Null if the form has no such button.
    static QPushButton* CancelButton(QWidget* form)
    {
        for (auto* button : form->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("取消"))
                return button;
        return nullptr;
    }
};

}  // namespace

// Each form is opened twice: once untouched, where Escape must close it without a question, and
// once with a typed memo, where both Escape and "取消" must ask.
TEST_F(FirstWeekFormsTest, AChangedFormAsksBeforeItIsThrownAwayAndAnUnchangedOneClosesAtOnce)
{
    const struct Case {
        const char* button;
        const char* box;  // what the user types into ("": the form's only memo)
    } cases[] = {
        {"acProviderAgreement", "EComments"},   // the provider-side form base
        {"AcHostFactorExtPrice", "EComments"},  // a price adjustment
        {"acHostInStorage", ""},                // forms with their own layout
        {"acHostToCust", "Comments"},
    };
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QToolButton* button = NewButton(window, c.button);
        ASSERT_TRUE(button && button->isEnabled());

        // Escape on a form the user did not touch closes it without a question.
        messages.clear();
        // Starts as false, so a dialog that never appears counts as a failure.
        bool closedUntouched = false;
        WhenDialogShown<QDialog>([&](QDialog* form) {
            // The key goes where a real one would, to the widget with the focus; the form itself
            // gets it only when nothing has the focus.
            QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Escape);
            closedUntouched = !form->isVisible();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(closedUntouched);
        EXPECT_FALSE(messages.contains(kDiscardQuestion)) << U(messages.join('\n'));

        // Typed into, Escape asks; "否" keeps the form and what was typed,
        // "取消" asks again and "是" throws it away.
        messages.clear();
        bool keptAfterNo = false, closedAfterYes = false;
        QString keptText;
        WhenDialogShown<QDialog>([&](QDialog* form) {
            // An empty name searches without one, which gives the first QPlainTextEdit below the
            // form.
            auto* memo = *c.box ? form->findChild<QPlainTextEdit*>(QLatin1String(c.box)) : form->findChild<QPlainTextEdit*>();
            ASSERT_TRUE(memo);
            memo->setFocus();
            TypeText(memo, QStringLiteral("供货商的备注"));
            // Answered "否", the question must leave the form visible and its text as typed; both
            // are noted before the second attempt changes the answer.
            answer = MsgBox::IdNo;
            QTest::keyClick(memo, Qt::Key_Escape);
            keptAfterNo = form->isVisible();
            keptText = memo->toPlainText();
            if (QString(c.button) == QStringLiteral("acProviderAgreement")) {
                EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("discard-question-kept-form.png")));
            }
            answer = MsgBox::IdYes;
            QTest::mouseClick(CancelButton(form), Qt::LeftButton);
            closedAfterYes = !form->isVisible();
            // Closes a form that wrongly stayed open, so one failed case does not hold up the
            // next.
            if (!closedAfterYes)
                form->done(QDialog::Rejected);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(keptAfterNo);
        EXPECT_EQ(U(keptText), U(QStringLiteral("供货商的备注")));
        EXPECT_TRUE(closedAfterYes);
        // Exactly two: one for Escape and one for "取消". Fewer means a way out that did not ask,
        // more means the user was asked twice for one action.
        EXPECT_EQ(messages.count(kDiscardQuestion), 2) << U(messages.join('\n'));
    }
    window.CloseAccountBook();
}

// The same rule for a register's dialog, opened from its folder and not from a button. The two
// ways out are swapped here: "取消" is answered "否" first, then Escape is answered "是".
TEST_F(FirstWeekFormsTest, ARegisterDialogAsksTooWhenItsBoxesChanged)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    Ref<IInterface> found;
    // The register is fetched by its id as text and returned through `found`; the cast gives the
    // folder type that has NewRecord.
    query<IOrvikAccountBookElement>(window.AccountBook())->GetSyntax(GUIDToString(TavRegisters::Providers), found);
    auto providers = std::dynamic_pointer_cast<TDBPathFolder>(found);
    ASSERT_TRUE(providers);
    bool kept = false, closed = false;
    WhenDialogShown<TFmBaseElement>([&](TFmBaseElement* form) {
        auto* name = form->findChild<QLineEdit*>(QStringLiteral("EProviderName"));
        ASSERT_TRUE(name);
        name->setFocus();
        TypeText(name, QStringLiteral("SD"));
        answer = MsgBox::IdNo;
        QTest::mouseClick(form->BtCancel, Qt::LeftButton);
        kept = form->isVisible();
        answer = MsgBox::IdYes;
        QTest::keyClick(name, Qt::Key_Escape);
        closed = !form->isVisible();
    });
    // Cleared after the book was opened, so that the count of two covers this dialog only.
    messages.clear();
    providers->NewRecord();
    QApplication::processEvents();
    EXPECT_TRUE(kept);
    EXPECT_TRUE(closed);
    EXPECT_EQ(messages.count(kDiscardQuestion), 2) << U(messages.join('\n'));
    window.CloseAccountBook();
}

// Presses OK twice on a form without a price heading and collects the two refusals. The first is
// about the amount, the second about the missing heading, and each must tell the user what to do.
TEST_F(FirstWeekFormsTest, TheAdjustmentFormSaysWhereHeadingsComeFromAndHowAPriceIsLowered)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    ReceiveIn(window, QStringLiteral("TJ-1"));
    QStringList checks;
    QString placeholder;
    WhenDialogShown<TFmHostFactorExtPrice>([&](TFmHostFactorExtPrice* form) {
        EXPECT_EQ(form->HeadingBox()->count(), 0) << "a new book has no price heading";
        placeholder = form->HeadingBox()->placeholderText();
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("adjustment-without-headings.png")));
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        TypeText(form->SerialBox(), QStringLiteral("TJ-1"));
        // With no heading in either run, -0.2 is stopped by the rule 金额>0, while 0.2 satisfies it
        // and brings up the missing heading instead.
        for (const char* amount : {"-0.2", "0.2"}) {
            // Without this the second amount would be typed onto the first.
            form->AmountBox()->clear();
            TypeText(form->AmountBox(), QLatin1String(amount));
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            // Title and text are kept as one string, so the checks below hold whichever of the two
            // carries the wording. It is read at once because the next OK brings another message.
            checks << form->LastCheckTitle() + QLatin1Char('|') + form->LastCheckText();
        }
        form->done(QDialog::Rejected);
    });
    QTest::mouseClick(NewButton(window, "AcHostFactorExtPrice"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(placeholder.contains(QStringLiteral("价格科目"))) << U(placeholder);
    // Must stop the test here if it fails, since the entries are indexed below.
    ASSERT_EQ(checks.size(), 2);
    EXPECT_TRUE(checks[0].contains(QStringLiteral("金额>0"))) << U(checks[0]);
    EXPECT_TRUE(checks[0].contains(QStringLiteral("调低价格时金额仍填正数,并选择减价的调价科目"))) << U(checks[0]);
    EXPECT_TRUE(checks[1].contains(QStringLiteral("尚无调价科目"))) << U(checks[1]);
    EXPECT_TRUE(checks[1].contains(QStringLiteral("价格科目 中新建"))) << U(checks[1]);
    window.CloseAccountBook();
}

// Choosing a provider must fill in its representative, and saving with "continue" must open a next
// form that carries no host over from the last one.
TEST_F(FirstWeekFormsTest, TheAgreementOffersTheProvidersRepresentativeAndTheNextOneStartsWithoutAHost)
{
    // A second provider with a Spokesman_Name, written before the window opens. Its id is not
    // kept, so it is read back by name further down.
    OnBookFile([](ISqlDataConn& c) {
        ASSERT_EQ(Fixture(c)->ExecuteNoRecords(c.InsertSql(QStringLiteral("EProvider"),
                                                 {QStringLiteral("IID"), QStringLiteral("ProviderName"), QStringLiteral("Spokesman_Name")},
                                                 {c.GuidToSql(NewGUID()), c.QuotedStr(QStringLiteral("徐工厂")),
                                                  c.QuotedStr(QStringLiteral("李厂代"))})),
                  S_OK);
    });
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    ReceiveIn(window, QStringLiteral("HT-1"));
    // This second host gets no agreement in the test; only HT-1 is entered.
    ReceiveIn(window, QStringLiteral("HT-2"));
    const QUuid xugong(conn->QueryValue(QStringLiteral("select IID from EProvider where ProviderName='徐工厂'")).toString());
    QString offered, secondSerial, secondModel;
    QStringList listed;
    WhenDialogShown<TFmHostProviderAgreement>([&](TFmHostProviderAgreement* form) {
        // Empty before a provider is chosen, so the name read after the choice can only have come
        // from that choice.
        EXPECT_TRUE(form->EmployeeBox()->currentText().isEmpty());
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->ProviderBox()->setCurrentIndex(form->ProviderBox()->findData(xugong));
        offered = form->EmployeeBox()->currentText();
        for (int i = 0; i < form->EmployeeBox()->count(); ++i)
            listed << form->EmployeeBox()->itemText(i);
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        TypeText(form->SerialBox(), QStringLiteral("HT-1"));
        TypeText(form->NativePriceBox(), QStringLiteral("10"));
        form->ContinueBox()->setChecked(true);
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("agreement-provider-representative.png")));
        // Registered from inside the first form's handler and before its OK, because the next form
        // of the same class comes up as a result of that click. Rejecting it ends the chain, so
        // just one agreement is stored.
        WhenDialogShown<TFmHostProviderAgreement>([&](TFmHostProviderAgreement* next) {
            secondSerial = next->SerialBox()->text();
            secondModel = next->ModelBox()->currentText();
            next->done(QDialog::Rejected);
        });
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        // An empty check text means OK found nothing to refuse.
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
    });
    QTest::mouseClick(NewButton(window, "acProviderAgreement"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(U(offered), U(QStringLiteral("李厂代")));
    EXPECT_TRUE(listed.contains(QStringLiteral("李厂代"))) << U(listed.join(' '));
    // Nobody typed the representative, so the stored name shows that the offered value is saved
    // with the agreement and not merely displayed.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select EmployeeName from V_HostProviderAgreement")).toString(), QStringLiteral("李厂代"));
    EXPECT_TRUE(secondSerial.isEmpty()) << "the next agreement names no host yet: " << U(secondSerial);
    EXPECT_TRUE(secondModel.isEmpty()) << U(secondModel);
    window.CloseAccountBook();
}

// The names come from the sale place's Employees text, so the list must change when the sale place
// is chosen, even though no delivery note exists yet.
TEST_F(FirstWeekFormsTest, TheFirstDeliveryNoteOffersTheSalePlacesStaffAsRepresentatives)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    // One text with two kinds of separator, "、" and a line break; it must be split into three
    // names: 张营销, 李营销 and 王营销.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update ESalePlace set Employees=%1 where IID=%2")
                                         .arg(conn->QuotedStr(QStringLiteral("张营销、李营销\r\n王营销")), conn->GuidToSql(salePlace))),
              S_OK);
    QStringList before, after;
    WhenDialogShown<TFmHostToCust>([&](TFmHostToCust* form) {
        for (int i = 0; i < form->EmployeeBox()->count(); ++i)
            before << form->EmployeeBox()->itemText(i);
        // The list is read before and after this choice, so the difference is due to the sale
        // place alone.
        form->SalePlaceBox()->setCurrentIndex(form->SalePlaceBox()->findData(salePlace));
        for (int i = 0; i < form->EmployeeBox()->count(); ++i)
            after << form->EmployeeBox()->itemText(i);
        // Opened only so that the picture shows the names, and closed again before the form goes.
        form->EmployeeBox()->showPopup();
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("delivery-representatives.png")));
        form->EmployeeBox()->hidePopup();
        form->done(QDialog::Rejected);
    });
    QTest::mouseClick(NewButton(window, "acHostToCust"), Qt::LeftButton);
    QApplication::processEvents();
    // The user (the administrator's name) is offered from the start.
    EXPECT_EQ(before, QStringList{QStringLiteral("系统管理员")}) << U(before.join(' '));
    // Compared as a whole list, so order counts: the staff in the order they were written, then
    // the user, who stays on offer.
    EXPECT_EQ(after, (QStringList{QStringLiteral("张营销"), QStringLiteral("李营销"), QStringLiteral("王营销"),
                                  QStringLiteral("系统管理员")}))
        << U(after.join(' '));
    window.CloseAccountBook();
}

// Enters three receipts through the "continue" box and expects all three on the page that is
// current afterwards.
TEST_F(FirstWeekFormsTest, ThreeReceiptsEnteredInARowAreShownInTheCurrentEntryList)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    int entered = 0;
    // A std::function, because the handler registers itself again for the next form and so needs a
    // name it can capture. It is held by reference and must stay alive until the last form has
    // closed.
    std::function<void(TFmHostInStorage*)> fill = [&](TFmHostInStorage* form) {
        ++entered;
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->ProviderBox()->setCurrentIndex(form->ProviderBox()->findData(provider));
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        form->SalePlaceBox()->setCurrentIndex(form->SalePlaceBox()->findData(salePlace));
        form->SerialBox()->clear();
        TypeText(form->SerialBox(), QStringLiteral("LR-%1").arg(entered));
        // Ticked for receipts 1 and 2 and cleared for 3, which ends the chain. The serials become
        // LR-1, LR-2 and LR-3.
        form->ContinueBox()->setChecked(entered < 3);
        // Registered before OK is pressed, since that click opens the next form. Not on the third,
        // where no further form is expected.
        if (entered < 3)
            WhenDialogShown<TFmHostInStorage>(fill);
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
    };
    WhenDialogShown<TFmHostInStorage>(fill);
    QTest::mouseClick(NewButton(window, "acHostInStorage"), Qt::LeftButton);
    QApplication::processEvents();
    // The number of forms filled and the number of rows stored are checked apart, so a form that
    // opened but did not save is told from one that never opened.
    ASSERT_EQ(entered, 3);
    ASSERT_EQ(conn->QueryValue(QStringLiteral("select count(*) from V_HostInStorage")).toInt(), 3);
    // The view left in the window after the last form must be the entry list itself; its caption
    // is checked before its contents.
    auto shown = query<IElement>(Current(window));
    ASSERT_TRUE(shown);
    EXPECT_EQ(U(shown->GetCaption()), U(QStringLiteral("当前录入列表")));
    const QString page = Browser(window)->toPlainText();
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(page.contains(QStringLiteral("LR-%1").arg(i))) << U(page);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("current-entry-list.png")));
    window.CloseAccountBook();
}
