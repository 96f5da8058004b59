// Customers on a real product book: the two-page dialog (a person, a
// company) with its required fields and the duplicate-name balloon, texts
// with quotes, %, _ and markup that come back as typed and are escaped on
// the card, the usage check over the documents (a count that fails refuses),
// the list columns, the folder menu with the import command, and the book's
// customer and organisation look-ups.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "basic/CustFolder.h"
#include "basic/FmCust.h"
#include "basic/FmCustBatchImportWizard.h"
#include "basic/RegisterBookFixture.h"
#include "core/BalloonHint.h"
#include "platform/TextCut.h"
#include "product/OrganInterfaces.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/FixtureWrites.h"

namespace {

// Fixture for customers as records: entered through the dialog or stored directly, then judged by
// the columns in the database and not by the object that was saved.
class CustomerRegisterTest : public RegisterBookFixture {
protected:
    // Looks the folder up through the fixture on each call. After another user has logged in, the
    // last test asks again here instead of using the folder it fetched earlier.
    std::shared_ptr<TCustManager> Customers() { return Top<TCustManager>(TavRegisters::Customers); }

    // A customer stored in the folder as the dialog would store it.
    static std::shared_ptr<TCustElement> Store(TTavDBPathFolder& folder, const QString& name, int type = 0,
                                               const QString& code = QStringLiteral("0001"))
    {
        auto cust = std::dynamic_pointer_cast<TCustElement>(folder.CreateNewRecord());
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and a null pointer is returned. Callers that go on to use the record check the
        // pointer or rely on this report.
        EXPECT_TRUE(cust);
        if (!cust)
            return nullptr;
        cust->Fields().CustomerName = name;
        cust->Fields().SerialCode = code;
        cust->Fields().Cust_Type = type;
        EXPECT_EQ(cust->Save(), S_OK) << U(name);
        return cust;
    }
    // Reads the stored value, which may differ from what the object in memory holds. The column
    // name goes into the statement as it is, so it must be a plain name. A NULL comes back as an
    // empty string, just like an empty text.
    QString Column(const QUuid& id, const QString& column)
    {
        return conn->QueryValue(QStringLiteral("select %1 from ECust where IID=%2").arg(column, conn->GuidToSql(id))).toString();
    }
    // Status and Cust_IID are the only columns given, as they are what the document tables used
    // here have in common. A failed insert ends this helper but not the test that called it.
    void AddDocument(const QString& table, const QUuid& cust, int status)
    {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(table, {QStringLiteral("Status"), QStringLiteral("Cust_IID")},
                                                         {conn->IntToSql(status), conn->GuidToSql(cust)})),
                  S_OK)
            << U(table);
    }
};

}  // namespace

TEST_F(CustomerRegisterTest, APersonAndACompanyAreEnteredThroughTheDialog)
{
    auto customers = Customers();
    ASSERT_TRUE(customers);
    EXPECT_EQ(customers->GetCaption(), QStringLiteral("客户目录"));
    ASSERT_EQ(customers->RefreshAndNotify(), S_OK);
    // The record has two jobs. Its number 0007 makes 0008 the next one to be proposed, and its
    // name, full of characters with a meaning in SQL and HTML, is the one that the duplicate check
    // must find.
    Store(*customers, QStringLiteral("王'五<b>%_"), 0, QStringLiteral("0007"));
    bool companyShown = false;
    // The handler has to be in place before NewRecord is called further down, because that call
    // does not return until the dialog is closed. Everything inside runs while NewRecord is still
    // waiting.
    WhenDialogShown<TFmCust>([&](TFmCust* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("客户"));
        EXPECT_EQ(form->cbContinue->text(), QStringLiteral("保存后,继续新增客户"));
        EXPECT_EQ(form->ECust_Type->tabText(0), QStringLiteral("个人用户"));
        EXPECT_EQ(form->ECust_Type->tabText(1), QStringLiteral("企业用户"));
        // Empty number, then empty name: a balloon at each box, the dialog stays.
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("客户编号不能为空。"));
        EXPECT_TRUE(program->Balloon()->ShownText().contains(QStringLiteral("提示:在本系统中,该项为必填项")));
        EXPECT_EQ(form->focusWidget(), form->ESerialCode);
        // Clicking the label proposes a number: the highest one stored is 0007, so the box
        // receives 0008. With the number filled, the next OK gets as far as the check of the name.
        QTest::mouseClick(form->LCustSN, Qt::LeftButton);
        EXPECT_EQ(form->ESerialCode->text(), QStringLiteral("0008"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("客户名称不能为空。"));
        EXPECT_EQ(form->focusWidget(), form->ECust_Name1);
        // A name another customer carries (letter case aside).
        TypeText(form->ECust_Name1, QStringLiteral("王'五<B>%_"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("客户名称 不能重复。"));
        EXPECT_TRUE(program->Balloon()->ShownText().contains(QStringLiteral("提示:系统发现该客户名称已存在")));
        // The refused name is still in the box, since the dialog stays open with what was typed.
        // It has to be removed before another one is entered.
        form->ECust_Name1->clear();
        TypeText(form->ECust_Name1, QStringLiteral("张三"));
        TypeText(form->ECust_Phone1, QStringLiteral("0571-1234"));
        TypeText(form->ECust_ZIP1, QStringLiteral("310000"));
        TypeText(form->EIDCard, QStringLiteral("330100199001011234"));
        TypeText(form->EEmail, QStringLiteral("z@s.cn"));
        TypeText(form->EComments, QStringLiteral("老客户介绍"));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("customer-dialog.png")));
        form->cbContinue->setChecked(true);
        // The handler for the follow-up dialog is set up before OK is pressed below, as that click
        // saves the person and leads to the second dialog within the same NewRecord call.
        WhenDialogShown<TFmCust>([&](TFmCust* again) {
            companyShown = true;
            // The next entry starts empty but for the kind: not even the last
            // one's identity card or remarks stay.
            EXPECT_TRUE(again->ECust_Name1->text().isEmpty());
            EXPECT_TRUE(again->ESerialCode->text().isEmpty());
            EXPECT_TRUE(again->EIDCard->text().isEmpty());
            EXPECT_TRUE(again->EEmail->text().isEmpty());
            EXPECT_TRUE(again->EComments->toPlainText().isEmpty());
            // The kind is the one thing carried over, so the person page is in front again and the
            // test has to change to the company page itself.
            EXPECT_EQ(again->ECust_Type->currentIndex(), 0);
            QTest::mouseClick(again->ECust_Type->tabBar(), Qt::LeftButton, {},
                              again->ECust_Type->tabBar()->tabRect(1).center());
            ASSERT_EQ(again->ECust_Type->currentIndex(), 1);
            // The person has just been saved with 0008, so the number proposed now is 0009. This
            // is checked in the database at the end.
            QTest::mouseClick(again->LCustSN, Qt::LeftButton);
            TypeText(again->ECust_Name2, QStringLiteral("华东农机"));
            TypeText(again->ELinkManName, QStringLiteral("李四"));
            TypeText(again->EFax, QStringLiteral("0571-9"));
            TypeText(again->EHomePage, QStringLiteral("http://hd.cn"));
            // Without the check mark, OK ends the series. Otherwise a further dialog would open
            // with no handler to answer it.
            again->cbContinue->setChecked(false);
            EXPECT_TRUE(SaveScreenshot(*again, QStringLiteral("customer-dialog-company.png")));
            QTest::mouseClick(again->BtOK, Qt::LeftButton);
        });
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    ASSERT_EQ(customers->NewRecord(), S_OK);
    // The checks inside a handler do not run if its dialog does not appear, so the flag is needed
    // to keep a missing second dialog from passing unnoticed.
    EXPECT_TRUE(companyShown);

    // The person: own name as the responsible person, no fax or web address.
    const QUuid person{conn->QueryValue(QStringLiteral("select IID from ECust where CustomerName='张三'")).toString()};
    ASSERT_FALSE(person.isNull());
    // Nobody typed a responsible person on the first page. The value was taken from the customer's
    // name when the record was saved.
    EXPECT_EQ(Column(person, QStringLiteral("Spokesman_Name")), QStringLiteral("张三"));
    EXPECT_EQ(Column(person, QStringLiteral("ZIP")), QStringLiteral("310000"));
    EXPECT_EQ(Column(person, QStringLiteral("IDCard")), QStringLiteral("330100199001011234"));
    EXPECT_EQ(Column(person, QStringLiteral("Cust_Type")), QStringLiteral("0"));
    EXPECT_EQ(Column(person, QStringLiteral("SerialCode")), QStringLiteral("0008"));
    EXPECT_TRUE(Column(person, QStringLiteral("Fax")).isEmpty());
    EXPECT_TRUE(Column(person, QStringLiteral("HomePage")).isEmpty());
    // The company: no e-mail or identity card.
    const QUuid company{conn->QueryValue(QStringLiteral("select IID from ECust where CustomerName='华东农机'")).toString()};
    ASSERT_FALSE(company.isNull());
    EXPECT_EQ(Column(company, QStringLiteral("Cust_Type")), QStringLiteral("1"));
    EXPECT_EQ(Column(company, QStringLiteral("Spokesman_Name")), QStringLiteral("李四"));
    EXPECT_EQ(Column(company, QStringLiteral("HomePage")), QStringLiteral("http://hd.cn"));
    EXPECT_EQ(Column(company, QStringLiteral("SerialCode")), QStringLiteral("0009"));
    EXPECT_TRUE(Column(company, QStringLiteral("Email")).isEmpty());
    EXPECT_TRUE(Column(company, QStringLiteral("IDCard")).isEmpty());

    // Opening the company and pressing OK unchanged writes back the same texts;
    // re-saving under its own name passes the name check.
    auto book2 = std::dynamic_pointer_cast<TCustElement>(book->GetCust(company));
    // The company is loaded again through the book, so the dialog is filled from the stored row
    // and not from the object the first dialog worked on.
    ASSERT_TRUE(book2);
    WhenDialogShown<TFmCust>([](TFmCust* form) {
        // An existing customer is being edited, and there is no next one to enter, so the box for
        // continuing is hidden.
        EXPECT_FALSE(form->cbContinue->isVisible());
        EXPECT_EQ(form->ECust_Type->currentIndex(), 1);
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    bool another = false;
    ASSERT_EQ(book2->EditAndSave(another, book2->GetEditor()), S_OK);
    // The fax and the web address exist only for a company. They must survive being loaded into
    // the dialog and written back, even though nothing was touched.
    EXPECT_EQ(Column(company, QStringLiteral("Fax")), QStringLiteral("0571-9"));
    EXPECT_EQ(Column(company, QStringLiteral("HomePage")), QStringLiteral("http://hd.cn"));
}

TEST_F(CustomerRegisterTest, ADisabledCustomersNameCannotBeTakenAndTextsComeBackAsTyped)
{
    auto customers = Customers();
    const QString odd = QStringLiteral("O'Neil \"&\" <i>50%_off</i>");
    // The name combines a quote, double quotes, an ampersand, tags, a percent sign and an
    // underscore, so one record covers SQL quoting, pattern characters and HTML escaping.
    auto cust = Store(*customers, odd, 1);
    ASSERT_TRUE(cust);
    cust->Fields().Spokesman_Name = QStringLiteral("<script>x</script>");
    ASSERT_EQ(cust->Save(), S_OK);
    // Hiding sets the status to -1 but keeps the row, and the look-up by identifier below still
    // finds it. That is why the name of a disabled customer remains occupied.
    ASSERT_EQ(query<IHideAble>(cust)->Hide(), S_OK);
    EXPECT_EQ(cust->GetStatus(), -1);
    auto read = std::dynamic_pointer_cast<TCustElement>(book->GetCust(cust->GetIID()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetCustomerName(), odd);
    bool taken = false;
    auto other = std::dynamic_pointer_cast<TCustElement>(customers->CreateNewRecord());
    // The flag starts as false, so a true result was written by the call. In the next check it
    // starts as true and must be set back to false, which also rules out a flag that is left
    // untouched.
    ASSERT_EQ(other->IsNameTaken(odd, taken), S_OK);
    EXPECT_TRUE(taken);
    // This element has the identifier of the row that carries the name, and a record does not
    // stand in its own way. Without that exception no customer could be saved again under an
    // unchanged name.
    ASSERT_EQ(read->IsNameTaken(odd, taken), S_OK);
    EXPECT_FALSE(taken);
    // As a search pattern this text would match the stored name. It must be compared literally, so
    // the name is free.
    ASSERT_EQ(other->IsNameTaken(QStringLiteral("O'Neil%"), taken), S_OK);
    EXPECT_FALSE(taken);

    // The card: a company shows the responsible person; every value escaped.
    const QString card = read->GetHtml();
    EXPECT_TRUE(card.contains(odd.toHtmlEscaped())) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("&lt;script&gt;x&lt;/script&gt;")));
    EXPECT_FALSE(card.contains(QStringLiteral("<script>")));
    // A placeholder of this form left in the output would mean that a value of the card was not
    // filled in.
    EXPECT_FALSE(card.contains(QStringLiteral("%1:s")));
    // A person shows the identity card and e-mail there instead.
    auto person = Store(*customers, QStringLiteral("赵六"), 0, QStringLiteral("0002"));
    // These fields are changed in memory and not saved. The card is built from the element, so it
    // shows them at once.
    person->Fields().IDCard = QStringLiteral("ID-42");
    person->Fields().Email = QStringLiteral("z@l.cn");
    // A person can have a responsible person stored as well, but the card must leave that name out
    // and show the identity card and e-mail in its place.
    person->Fields().Spokesman_Name = QStringLiteral("不显示");
    const QString personCard = person->GetHtml();
    EXPECT_TRUE(personCard.contains(QStringLiteral("ID-42")));
    EXPECT_TRUE(personCard.contains(QStringLiteral("z@l.cn")));
    EXPECT_FALSE(personCard.contains(QStringLiteral("不显示")));

    // The organisation look-up answers customers by code 103 only.
    auto organ = query<IOrganElement>(book->GetOrgan(person->GetIID(), 103));
    ASSERT_TRUE(organ);
    EXPECT_EQ(organ->GetOrganName(), QStringLiteral("赵六"));
    EXPECT_EQ(organ->GetOrganType(), 103);
    EXPECT_TRUE(organ->GetLinkHtml().contains(QStringLiteral("zuride:{A875479A-A9A5-435D-AF5A-035B662ABFCF}.items[")));
    // The identifier exists, but the code asks for another kind of organisation, so the answer is
    // empty. A null identifier and an unknown one are answered in the same way, without an error.
    EXPECT_FALSE(book->GetOrgan(person->GetIID(), 105));
    EXPECT_FALSE(book->GetOrgan(QUuid(), 103));
    EXPECT_FALSE(book->GetCust(NewGUID()));
}

TEST_F(CustomerRegisterTest, ANameIsTypedAsFarAsItsColumnAndComparedAsItIsStored)
{
    auto customers = Customers();
    ASSERT_EQ(customers->RefreshAndNotify(), S_OK);
    // The name has exactly TextWidth characters. One more typed character must be cut off, and
    // what remains is then equal to the name already stored.
    const QString stored = QString(TCustElement::TextWidth, QChar(0x519C));  // 农 x 50
    Store(*customers, stored, 0, QStringLiteral("0001"));
    bool shown = false;
    WhenDialogShown<TFmCust>([&](TFmCust* form) {
        shown = true;
        QTest::mouseClick(form->LCustSN, Qt::LeftButton);
        // Sixty characters typed: the box takes the fifty the column keeps,
        // and those fifty are another customer's name.
        TypeText(form->ECust_Name1, stored + QStringLiteral("机械厂股份公司第二分厂"));
        // If the box accepted the longer text, the duplicate check would compare a name that the
        // column cannot hold, and two customers could end up with the same stored name.
        EXPECT_EQ(form->ECust_Name1->text(), stored);
        // The limit is checked on the boxes of both pages, since the person and the company page
        // have their own boxes for the same columns.
        for (QLineEdit* box : {form->ECust_Name1, form->ECust_Phone1, form->ECust_Address1, form->ECust_ZIP1,
                               form->ECust_Name2, form->ELinkManName, form->ECust_Phone2, form->ECust_Address2,
                               form->ECust_ZIP2})
            EXPECT_EQ(box->maxLength(), TCustElement::TextWidth) << U(box->objectName());
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("客户名称 不能重复。"));
        // The dialog stays open after the refused name, so it has to be closed here; otherwise
        // NewRecord would not return. Closing it this way makes NewRecord answer something other
        // than S_OK.
        form->reject();
    });
    EXPECT_NE(customers->NewRecord(), S_OK);
    EXPECT_TRUE(shown);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from ECust where CustomerName=%1").arg(conn->QuotedStr(stored)))
                  .toInt(),
              1);
    // The check itself compares the stored form of any text it is given.
    auto other = std::dynamic_pointer_cast<TCustElement>(customers->CreateNewRecord());
    bool taken = false;
    // The text has one character more than the column. Cut to TextWidth it is the stored name, so
    // it must be reported as taken even without a dialog that limits the typing.
    ASSERT_EQ(other->IsNameTaken(stored + QStringLiteral("X"), taken), S_OK);
    EXPECT_TRUE(taken);
}

// Pasting into the dialog: "身份证号" takes the 255 characters its column
// holds on SQL Server, the remarks their 1,000, on either engine; a NUL is
// left out alone in a line box and in the remarks alike.
TEST_F(CustomerRegisterTest, PastedTextsKeepToTheirColumnsAndLeaveANulOut)
{
    auto customers = Customers();
    ASSERT_EQ(customers->RefreshAndNotify(), S_OK);
    // Pasting goes through the clipboard and the key press, as a user would do it. Setting the
    // text by code would skip the handling of pasted text that is being tested. The focus comes
    // first, since the key is meant for that box.
    const auto paste = [](QWidget* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    bool shown = false;
    WhenDialogShown<TFmCust>([&](TFmCust* form) {
        shown = true;
        QTest::mouseClick(form->LCustSN, Qt::LeftButton);
        // The length must be given, because without it the conversion would stop at the NUL and
        // only the first character would be pasted. The three units become two: the NUL is dropped
        // and the text behind it is kept.
        paste(form->ECust_Name1, QString::fromUtf16(u"前\0后", 3));
        EXPECT_EQ(U(form->ECust_Name1->text()), U(QStringLiteral("前后")));
        paste(form->EIDCard, QString(300, QLatin1Char('7')));
        EXPECT_EQ(form->EIDCard->text(), QString(TCustElement::IDCardWidth, QLatin1Char('7')));
        // Of the 1500 characters, 1000 are kept. The NUL lies far beyond the cut, so the second
        // paste tries one again while the box is already full.
        paste(form->EComments, QString(1500, QChar(0x5907)) + QString::fromUtf16(u"\0", 1));
        EXPECT_EQ(form->EComments->toPlainText().size(), TTavBaseElement::CommentsWidth);
        paste(form->EComments, QString::fromUtf16(u"末\0", 2));
        EXPECT_EQ(form->EComments->toPlainText().size(), TTavBaseElement::CommentsWidth) << "full: nothing more is taken";
        EXPECT_FALSE(form->EComments->toPlainText().contains(QChar::Null));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("FmCust-long-paste.png")));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        // A closed dialog means that the entry was accepted. If it is still open, the balloon's
        // title in the failure text says which check refused it.
        EXPECT_FALSE(form->isVisible()) << U(program->Balloon()->Title());
    });
    ASSERT_EQ(customers->NewRecord(), S_OK);
    ASSERT_TRUE(shown);
    const QString id = conn->QueryValue(QStringLiteral("select IID from ECust where CustomerName=") + conn->QuotedStr(QStringLiteral("前后"))).toString();
    ASSERT_FALSE(id.isEmpty());
    // The sizes are measured in the database, so a shorter column or a second cut on saving would
    // be noticed, not only the limit of the boxes.
    EXPECT_EQ(Column(QUuid(id), QStringLiteral("IDCard")).size(), TCustElement::IDCardWidth);
    EXPECT_EQ(Column(QUuid(id), QStringLiteral("Comments")).size(), TTavBaseElement::CommentsWidth);
}

// A cut to a column's width never parts a character outside the basic
// plane (U+20000, two UTF-16 units), whose half would be stored as "?":
// with it standing across the limit of "身份证号" (255) and of the remarks
// (1,000), just inside it, or filling the box, each text is stored up to
// the last whole character that fits, whether it was pasted into the
// dialog or set on a record that is saved.
TEST_F(CustomerRegisterTest, ACutToAColumnsWidthKeepsWholeCharacters)
{
    auto customers = Customers();
    ASSERT_EQ(customers->RefreshAndNotify(), S_OK);
    // The character takes two UTF-16 units, and the widths count units. The size check makes sure
    // of this, since the cases below depend on it.
    const QString wide = QString::fromUcs4(U"\U00020000");
    ASSERT_EQ(wide.size(), 2);
    // Both texts are functions of the width, so the same case serves the identity card and the
    // remarks although their limits differ.
    struct Case {
        const char* name;
        std::function<QString(int width)> given, stored;
    };
    // With a width of 255, the first case puts the character on units 255 and 256: it does not fit
    // and 254 digits remain. In the second it takes units 254 and 255, so it stays and only the
    // tail is lost. The third gives 128 characters, or 256 units; 127 of them, 254 units, are
    // kept.
    const Case cases[] = {
        {"across the limit", [&](int w) { return QString(w - 1, QLatin1Char('1')) + wide + QStringLiteral("尾"); },
         [&](int w) { return QString(w - 1, QLatin1Char('1')); }},
        {"just inside the limit", [&](int w) { return QString(w - 2, QLatin1Char('1')) + wide + QStringLiteral("尾"); },
         [&](int w) { return QString(w - 2, QLatin1Char('1')) + wide; }},
        {"filling the box", [&](int w) { return wide.repeated(w / 2 + 1); }, [&](int w) { return wide.repeated(w / 2); }},
    };
    const auto paste = [](QWidget* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    const int idWidth = TCustElement::IDCardWidth, remarksWidth = TTavBaseElement::CommentsWidth;
    int n = 0;
    for (const Case& c : cases) {
        // Each case runs by two routes, as the dialog cuts in its boxes and a record filled by
        // code has no box in front of it. Both must store the same text.
        for (const bool dialog : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (dialog ? ", pasted into the dialog" : ", set on the record"));
            // The running number gives each of the six records its own name. The duplicate check
            // would otherwise refuse the later dialogs, and the query below could find the wrong
            // row.
            const QString name = QStringLiteral("切分%1").arg(++n);
            if (dialog) {
                bool shown = false;
                WhenDialogShown<TFmCust>([&](TFmCust* form) {
                    shown = true;
                    QTest::mouseClick(form->LCustSN, Qt::LeftButton);
                    TypeText(form->ECust_Name1, name);
                    paste(form->EIDCard, c.given(idWidth));
                    paste(form->EComments, c.given(remarksWidth));
                    EXPECT_EQ(U(form->EIDCard->text()), U(c.stored(idWidth)));
                    EXPECT_EQ(U(form->EComments->toPlainText()), U(c.stored(remarksWidth)));
                    // One picture is enough; later cases would only write over it under the same
                    // name.
                    if (n == 1) {
                        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("FmCust-cut-on-a-character.png")));
                    }
                    QTest::mouseClick(form->BtOK, Qt::LeftButton);
                    EXPECT_FALSE(form->isVisible()) << U(program->Balloon()->Title());
                });
                ASSERT_EQ(customers->NewRecord(), S_OK);
                ASSERT_TRUE(shown);
            } else {
                auto cust = std::dynamic_pointer_cast<TCustElement>(customers->CreateNewRecord());
                ASSERT_TRUE(cust);
                cust->Fields().CustomerName = name;
                cust->Fields().SerialCode = name;
                cust->Fields().IDCard = c.given(idWidth);
                // The remarks belong to the base element and have their own setter, while the
                // identity card is one of the customer's fields. Both are given at full length
                // here, so any cutting has to happen on the way to the database.
                cust->SetComments(c.given(remarksWidth));
                ASSERT_EQ(cust->Save(), S_OK);
            }
            const QString id =
                conn->QueryValue(QStringLiteral("select IID from ECust where CustomerName=") + conn->QuotedStr(name)).toString();
            ASSERT_FALSE(id.isEmpty());
            for (const auto& [column, width] : {std::pair{QStringLiteral("IDCard"), idWidth},
                                                std::pair{QStringLiteral("Comments"), remarksWidth}}) {
                const QString stored = Column(QUuid(id), column);
                EXPECT_EQ(U(stored), U(c.stored(width))) << U(column);
                // None of the given texts contains a question mark, so one found in the column
                // could only be the remains of a divided character. The next check looks for a
                // half that was stored as it is.
                EXPECT_FALSE(stored.contains(QLatin1Char('?'))) << U(column);
                EXPECT_FALSE(HoldsHalfCharacter(stored)) << U(column);
            }
        }
    }
}

TEST_F(CustomerRegisterTest, ACustomerThatDocumentsNameCannotBeDeleted)
{
    auto customers = Customers();
    // Message boxes are answered with yes, so a question asked before deleting cannot be the
    // reason why the row is kept.
    answer = MsgBox::IdYes;
    struct Case {
        const char* table;
        int status;
        bool deletable;
    };
    // The sign of the status does not decide. Documents with -3 and -4 still block the deletion,
    // while those with -1 and -5 do not. The last case uses the same table as the first, so there
    // only the status makes the difference.
    const Case cases[] = {
        {"V_HostToCust", 0, false},         {"Req_HostToCust", 1, false}, {"V_CRMRelationship", 0, false},
        {"V_HostMortgageAgreement", 2, false}, {"V_HostReceiveMoney", -1, true}, {"V_PreReceived", -3, false},
        {"V_HostInVocieOut", -4, false},     {"V_HostToCust", -5, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a new customer, so exactly one document names it and the result can be
        // traced to that table and status. The records share the number 0001, which saving them
        // directly accepts; only the names differ.
        auto cust = Store(*customers, QStringLiteral("用户%1").arg(++n));
        AddDocument(QString::fromLatin1(c.table), cust->GetIID(), c.status);
        QString reason;
        EXPECT_EQ(cust->CanDelete(reason), c.deletable) << c.table;
        if (!c.deletable) {
            EXPECT_EQ(reason, QStringLiteral("被系统引用，建议使用禁用")) << c.table;
        }
    }
    // The delete command tells the reason and keeps the row.
    auto used = Store(*customers, QStringLiteral("在用"));
    AddDocument(QStringLiteral("V_HostCustAgreement"), used->GetIID(), 0);
    messages.clear();
    EXPECT_EQ(query<IDelAble>(used)->Delete(false), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("被系统引用，建议使用禁用")));
    // The helper takes the text that follows "from", so a condition can be added after the table
    // name.
    EXPECT_EQ(CountRows(QStringLiteral("ECust where CustomerName='在用'")), 1);
    // A count that cannot be read refuses too.
    auto spare = Store(*customers, QStringLiteral("闲置"));
    QString reason;
    // Before the table is dropped the customer can be deleted. The refusal afterwards is therefore
    // due to the failed count and not to a document.
    EXPECT_TRUE(spare->CanDelete(reason)) << U(reason);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("drop table V_CRMDebt")), S_OK);
    // Not being able to count is treated as being in use, and the reason has its own wording. The
    // other way round, a read error could remove a customer whom documents still name. The drop
    // comes last, since it would block the deletion of any other customer too.
    EXPECT_FALSE(spare->CanDelete(reason));
    EXPECT_EQ(reason, QStringLiteral("无法确认是否被系统引用，建议使用禁用"));
}

TEST_F(CustomerRegisterTest, ListColumnsSearchAndTheFolderMenu)
{
    auto customers = Customers();
    auto cust = Store(*customers, QStringLiteral("钱七"), 1, QStringLiteral("C-1"));
    // A phone number made only of blanks counts as empty. It must not leave an empty line in the
    // search text checked below.
    cust->Fields().Phone = QStringLiteral("  ");
    cust->Fields().IDCard = QStringLiteral("ID9");
    ASSERT_EQ(cust->Save(), S_OK);
    ASSERT_EQ(customers->RefreshAndNotify(), S_OK);
    auto rows = customers->GetCellSet()->GetRows();
    ASSERT_EQ(rows->Count(), 1);
    auto row = query<IPriorityListItem>(rows->Get(0));
    ASSERT_TRUE(row);
    // The columns are numbered from 0 to 13. Asking for the flags of column 14, one past the end,
    // gives 0 and no failure.
    ASSERT_EQ(row->GetColumnCount(), 14);
    EXPECT_EQ(row->GetColumnCaption(1), QStringLiteral("客户名称"));
    EXPECT_EQ(row->GetValue(10).toString(), QStringLiteral("企业客户"));
    EXPECT_EQ(row->GetColumnKind(2), -1);
    EXPECT_EQ(row->GetColumnKind(8), 0);
    EXPECT_EQ(row->GetColumnFlags(0), CellBit::Text);
    EXPECT_EQ(row->GetColumnFlags(14), 0u);
    // The search text leaves blank parts out; pinyin initials match too.
    EXPECT_EQ(cust->GetSearchText(), QStringLiteral("钱七\r\nID9\r\nC-1"));
    // The two letters are the pinyin initials of 钱七, read as qian qi. The next line finds the
    // identity card ID9 in small letters, so letter case does not matter either.
    EXPECT_TRUE(cust->MatchText(QStringLiteral("qq")));
    EXPECT_TRUE(cust->MatchText(QStringLiteral("id9")));
    // The hint is shorter than the search text: it has the name and the number but leaves out the
    // identity card.
    EXPECT_EQ(cust->GetHintText(), QStringLiteral("钱七\r\nC-1"));

    // The folder menu: import, then the order; the import opens its wizard,
    // and cancelling it changes nothing.
    QMenu menu;
    customers->AddMenuItems(menu, InterfaceId::Of<ICellView>(), 0, 0);
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    const qsizetype import = texts.indexOf(QStringLiteral("批量数据导入...(&I)"));
    // A position above 0 means that the entry was found, as a missing one gives -1, and also that
    // there is an entry before it. The comparison below starts at that earlier entry and runs to
    // the end, so nothing may follow the command for the order.
    ASSERT_GT(import, 0) << U(texts.join(QLatin1Char('|')));
    EXPECT_EQ(texts.mid(import - 1), (QStringList{QStringLiteral("-"), QStringLiteral("批量数据导入...(&I)"), QStringLiteral("-"),
                                                  QStringLiteral("保存当前目录顺序(&Q)")}));
    messages.clear();
    bool wizardShown = false;
    WhenDialogShown<TFmCustBatchImportWizard>([&](TFmCustBatchImportWizard* wizard) {
        wizardShown = true;
        QTest::mouseClick(wizard->BtCancel, Qt::LeftButton);
    });
    // Triggering the action runs the whole wizard before the call returns, so the handler had to
    // be set up first and the flag can be read directly afterwards.
    menu.actions()[import]->trigger();
    EXPECT_TRUE(wizardShown);
    // The single message is the question whether to cancel. No second one, such as a report of
    // imported rows, may follow it.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("确认取消本次数据导入?"));
    // A user without operation 3 of the customer right is refused.
    AddUser(QStringLiteral("clerk"), TavRegisters::Customers, 1);
    ASSERT_TRUE(LogIn(QStringLiteral("clerk"), QStringLiteral("pw")));
    messages.clear();
    // Mask 1 grants operation 0 only. The refusal has to come from ImportRecords itself and not
    // merely from a hidden menu entry, since the method is called directly here. No handler for
    // the wizard is set up, as the wizard must not open.
    EXPECT_EQ(Customers()->ImportRecords(), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("用户 clerk 没有权限进行 批量数据导入 操作,操作取消!\r\n\r\n请联系管理员调整权限或以其他用户登陆。"));
}
