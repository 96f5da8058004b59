// The invoices received from providers on a real book: the freight
// invoice's stored total, a red reversal that inserts its negative copy only
// when the invoice really turns red (never twice), one live invoice of each
// kind per host, the cards, the freight invoice's own period lists and year
// query, and the form: the own company as the receiving unit, the total, the
// checks of each kind, the hold flags.
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/OrvikDataView.h"
#include "grid/MoneyEdit.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/FmFreightInVocieReceived.h"
#include "hosts/FmHostInVocieReceived.h"
#include "hosts/FreightInVocieReceivedCollection.h"
#include "hosts/FreightInVocieReceivedConvert.h"
#include "hosts/FreightInVocieReceivedManager.h"
#include "hosts/HostInVocieReceivedConvert.h"
#include "hosts/HostInVocieReceivedManager.h"
#include "hosts/ProviderFixture.h"
#include "hosts/QueryDateRangeParamFreightInVocieReceived.h"
#include "product/TavVoucherKinds.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/FixtureWrites.h"

namespace {

// Shared ground of the tests below: NewInvoice builds an invoice of either kind in memory, the
// test saves it, and Column or CountRows then looks at the stored rows. Hosts, the provider, the
// book and its connection come from ProviderFixture.
class InvoiceReceivedTest : public ProviderFixture {
protected:
    void TearDown() override
    {
        // The asker is set through a static function, so it would outlive the test that set it.
        // The period list test hands over a lambda that refers to its own local variable; an
        // ASSERT leaving that test early would keep it in place, so it is cleared here, where a
        // failed test passes too.
        TQueryDateRangeParamFreightInVocieReceived::SetYearAsker(nullptr);
        ProviderFixture::TearDown();
    }
    // TConvert picks the kind, and the result comes back as the base both kinds share. The invoice
    // is returned unsaved, so a test can still change its date or type before saving. Status 0
    // makes a live invoice, -5 a voided one.
    template <class TConvert>
    std::shared_ptr<TInvoiceReceivedElement> NewInvoice(const QUuid& host, qint64 price, qint64 tax, int status = 0)
    {
        TConvert convert(book);
        auto invoice = std::dynamic_pointer_cast<TInvoiceReceivedElement>(convert.CreateNew());
        // The counter gives each invoice of a test its own number. Host serials in these tests
        // also begin with "FP-", but the two are unrelated.
        invoice->SetSN(QStringLiteral("FP-%1").arg(++numbers));
        // A fixed day in February 2024; tests that depend on the period set their own date
        // afterwards.
        invoice->Prem().VrDate = Day(2024, 2, 1);
        invoice->Prem().Status = status;
        auto& r = invoice->Record();
        r.Host_IID = host;
        r.Provider_IID = provider;
        // The price and the tax are set here but not the total, so a total found in the table
        // after saving was worked out on the way.
        r.PurePrice = Money(price);
        r.Tax = Money(tax);
        r.Cust_Name = QStringLiteral("本公司");
        return invoice;
    }
    // One value of a stored row. The three texts go into the statement as they are, so the caller
    // must quote values inside the condition and choose one that fits a single row.
    QVariant Column(const QString& table, const QString& column, const QString& where)
    {
        return Scalar(QStringLiteral("select %1 from %2 where %3").arg(column, table, where));
    }
};

// Saves an invoice, then loads it by its IID through a second convert, so that the columns and the
// card are checked on another object than the one filled in.
TEST_F(InvoiceReceivedTest, AFreightInvoiceStoresItsTotalAndShowsItsParts)
{
    const QUuid host = Receive(QStringLiteral("FP-1"));
    auto invoice = NewInvoice<TFreightInVocieReceivedConvert>(host, 100, 17);
    invoice->Record().InvoiceType = 3;
    ASSERT_EQ(invoice->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
    // 100 + 17 = 117, though the test gave no total.
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from V_FreightInVocieReceived")).toInt(), 117);
    TFreightInVocieReceivedConvert convert(book);
    auto row = std::dynamic_pointer_cast<TAdvFreightInVocieReceivedElement>(convert.CreateVoucher(invoice->GetIID()));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetOwnColumnCount(), 14);
    EXPECT_EQ(U(row->GetOwnColumnCaption(4)), U(QStringLiteral("价税合计")));
    EXPECT_EQ(row->GetOwnColumnValue(4).value<Currency>(), Money(117));
    EXPECT_EQ(row->GetOwnColumnKind(7), -1);
    EXPECT_EQ(row->GetAmount(), Money(117));
    const QStringList card = row->CardValues();
    ASSERT_EQ(card.size(), 10);
    EXPECT_EQ(U(card[6]), U(QStringLiteral("运费")));
    EXPECT_EQ(U(card[7]), U(QStringLiteral("117(价 100 + 税 17)")));
    EXPECT_EQ(U(card[8]), "") << "type 3 has no text";
    // Looked up after the save, so the host must report the freight invoice as one of its
    // documents, and the book must find the invoice by its own IID.
    auto found = book->GetHost(host);
    EXPECT_TRUE(found->HasDocument(TavKinds::FreightInVocieReceived));
    EXPECT_TRUE(book->GetFreightInVocieReceived(invoice->GetIID()));
}

// Runs the same steps for both kinds. Each kind has its own table, so the row counts start from
// zero in each round: 2 after the reversal, 3 once a voided invoice is added.
TEST_F(InvoiceReceivedTest, ARedReversalInsertsItsCopyOnlyWhenTheInvoiceTurnsRed)
{
    // The kind serves as trace label and as serial number of the received host; make takes the
    // host's IID and the status to save with.
    struct Case {
        const char* kind;
        const char* table;
        std::function<std::shared_ptr<TInvoiceReceivedElement>(const QUuid&, int)> make;
    };
    const Case cases[] = {
        {"host invoice", "V_HostInVocieReceived",
         [this](const QUuid& h, int s) { return NewInvoice<THostInVocieReceivedConvert>(h, 100000, 13000, s); }},
        {"freight invoice", "V_FreightInVocieReceived",
         [this](const QUuid& h, int s) { return NewInvoice<TFreightInVocieReceivedConvert>(h, 100, 17, s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString table = QLatin1String(c.table);
        const QUuid host = Receive(QLatin1String(c.kind));
        auto invoice = c.make(host, 0);
        ASSERT_EQ(invoice->GetSQLVoucherOP().Save(), S_OK);
        // The text is kept so that exactly the same batch can be run a second time further down.
        const QString red = invoice->GetRedSql();
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(red), S_OK) << conn->GetLastError().toStdString();
        // The reversed invoice itself goes from 0 to -3; its negative copy is a new row with
        // status -4.
        EXPECT_EQ(Column(table, QStringLiteral("Status"), QStringLiteral("IID=") + conn->GuidToSql(invoice->GetIID())).toInt(), -3);
        EXPECT_EQ(CountRows(table + QStringLiteral(" where Status=-4")), 1);
        // This condition identifies the copy because there is just one row with status -4, as
        // counted above.
        const QString copy = QStringLiteral("Status=-4");
        // A freight invoice of 100 and 17 gets a copy of -100 and -17, so the pair adds up to
        // zero.
        EXPECT_EQ(FieldValue::ToCurrency(Column(table, QStringLiteral("PurePrice"), copy)), -invoice->Record().PurePrice);
        EXPECT_EQ(FieldValue::ToCurrency(Column(table, QStringLiteral("Tax"), copy)), -invoice->Record().Tax);
        EXPECT_EQ(U(Column(table, QStringLiteral("Comments"), copy).toString()), U(QStringLiteral("红字反冲")));
        // The copy is dated on the day of the reversal, not on the invoice's own 1 February.
        EXPECT_EQ(FieldValue::ToDateTime(Column(table, QStringLiteral("VrDate"), copy)), today.startOfDay());
        const QString copyIID = Column(table, QStringLiteral("IID"), copy).toString();
        // The copy is logged as a new document of its own, once, under its own IID.
        EXPECT_EQ(CountRows(QStringLiteral("LNewLog where VIID=") + conn->QuotedStr(copyIID)), 1);
        // Run again (a second program, a stale page): nothing more happens.
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(red), S_OK);
        // Here the batch is composed anew from the invoice object, which was not reloaded after
        // the first run. The stored status has to stop the second copy.
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(invoice->GetRedSql()), S_OK);
        EXPECT_EQ(CountRows(table + QStringLiteral(" where Status=-4")), 1);
        EXPECT_EQ(CountRows(table), 2);
        // A voided invoice never gets a copy.
        auto voided = c.make(Receive(QLatin1String(c.kind) + QStringLiteral("-2")), -5);
        ASSERT_EQ(voided->GetSQLVoucherOP().Save(), S_OK);
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(voided->GetRedSql()), S_OK);
        // The invoice, its copy and the voided one; the batch ran without error but added nothing.
        EXPECT_EQ(CountRows(table), 3);
        EXPECT_EQ(CountRows(table + QStringLiteral(" where Status=-4")), 1);
    }
}

// The rule is checked twice: on the save itself, which must refuse a second invoice even when no
// form was involved, and in the form, which must tell the user why.
TEST_F(InvoiceReceivedTest, AHostCarriesOneLiveInvoiceOfEachKind)
{
    const QUuid host = Receive(QStringLiteral("FP-3"));
    ASSERT_EQ(NewInvoice<THostInVocieReceivedConvert>(host, 1000, 130, -5)->GetSQLVoucherOP().Save(), S_OK);
    ASSERT_EQ(NewInvoice<THostInVocieReceivedConvert>(host, 1000, 130)->GetSQLVoucherOP().Save(), S_OK)
        << "a voided one does not count";
    ASSERT_EQ(NewInvoice<TFreightInVocieReceivedConvert>(host, 10, 1)->GetSQLVoucherOP().Save(), S_OK)
        << "each kind on its own";
    auto second = NewInvoice<THostInVocieReceivedConvert>(host, 2000, 260);
    EXPECT_NE(second->GetSQLVoucherOP().Save(), S_OK) << "a second program that passed the form's check";
    // The voided invoice and the first live one; the refused save left no row behind.
    EXPECT_EQ(CountRows(QStringLiteral("V_HostInVocieReceived")), 2);

    TFmHostInVocieReceived form(nullptr);
    THostInVocieReceivedConvert convert(book);
    ASSERT_EQ(form.ReadFromElement(convert.CreateNew()), S_OK);
    form.show();
    // Number, provider and model are filled because the form stops at the first failing check. The
    // amounts can stay empty, since the host is checked before the total.
    form.NumberBox()->setText(QStringLiteral("FP-X"));
    form.ProviderBox()->setCurrentIndex(form.ProviderBox()->findData(provider));
    form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
    TypeText(form.SerialBox(), QStringLiteral("FP-3"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(U(form.LastCheckTitle()), U(QStringLiteral("确认主机信息")));
    EXPECT_EQ(U(form.LastCheckText()), U(QStringLiteral("系统发现该主机SD16 FP-3已开主机发票。\r\n\r\n")));
}

// Walks one form from opening to saving: the receiving unit, the total, each check in turn, then
// an accepted form written back to its invoice and read again from the book.
TEST_F(InvoiceReceivedTest, TheFormTakesTheOwnCompanyAndChecksInOrder)
{
    Receive(QStringLiteral("FP-4"));
    TFmHostInVocieReceived form(nullptr);
    THostInVocieReceivedConvert convert(book);
    auto invoice = std::dynamic_pointer_cast<TInvoiceReceivedElement>(convert.CreateNew());
    ASSERT_EQ(form.ReadFromElement(invoice), S_OK);
    form.show();
    EXPECT_EQ(U(form.CustNameBox()->text()), U(QStringLiteral("科目帐套"))) << "the own company";
    // Another name is put in first, so that the button has something to replace.
    form.CustNameBox()->setText(QStringLiteral("别家"));
    QTest::mouseClick(form.OwnCompanyButton(), Qt::LeftButton);
    EXPECT_EQ(U(form.CustNameBox()->text()), U(QStringLiteral("科目帐套")));
    TypeText(form.PriceBox(), QStringLiteral("10"));
    TypeText(form.TaxBox(), QStringLiteral("1.3"));
    // This form takes amounts in units of ten thousand: 10 and 1.3 stand for 100000 and 13000,
    // which gives 113000, shown as 11.3.
    EXPECT_EQ(form.AmountBox()->Value(), Money(113000));
    EXPECT_EQ(U(form.AmountBox()->text()), "11.3");
    // Each entry has a name, a step on the form, and the title and text expected after it. The
    // steps build on each other: each of the first ones mends what the entry before complained
    // about, so the next check is reached. Their order must follow the form's order of checks.
    const TFormCheck cases[] = {
        {"no number", [] {}, QStringLiteral("单据编号>> 不能为空。"), QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项")},
        {"no provider", [&] { QTest::mouseClick(form.NumberButton(), Qt::LeftButton); }, QStringLiteral("出票单位... 不能为空。"),
         QStringLiteral("\r\n\r\n提示:请选择输入")},
        {"no model", [&] { form.ProviderBox()->setCurrentIndex(form.ProviderBox()->findData(provider)); },
         QStringLiteral("请选择主机型号。"), QStringLiteral("请选择主机型号。")},
        {"not in stock",
         [&] {
             form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
             TypeText(form.SerialBox(), QStringLiteral("NONE"));
         },
         QStringLiteral("确认主机信息"), QStringLiteral("系统发现该主机SD16 NONE信息没有入库。\r\n\r\n")},
        {"no total",
         [&] {
             // The serial of the received host replaces the unknown one, so the host check passes
             // and the amounts are reached.
             form.SerialBox()->clear();
             TypeText(form.SerialBox(), QStringLiteral("FP-4"));
             // With the tax still at 1.3 the total is -1.3 + 1.3 = 0, which breaks the rule that
             // it must be above zero.
             form.PriceBox()->setText(QStringLiteral("-1.3"));
         },
         QStringLiteral("不含税价 不是合法的数值。"), QStringLiteral("\r\n\r\n提示:在本系统中,金额>0")},
        {"letters in the tax", [&] { form.TaxBox()->setText(QStringLiteral("1.3元")); }, QStringLiteral("税金 不是合法的数值。"),
         QStringLiteral("\r\n\r\n提示:请输入金额")},
    };
    // In the last entry the price is still -1.3, yet the tax is what gets reported: unreadable
    // text in a box is noticed before the total is judged.
    ExpectChecksInOrder(form, cases);
    // Both boxes were left bad by the last two entries, so both are mended before the form can be
    // accepted.
    form.PriceBox()->setText(QStringLiteral("10"));
    form.TaxBox()->setText(QStringLiteral("1.3"));
    // The button's id becomes the invoice type: 2 is stored and gives the card its text, as
    // checked at the end.
    form.TypeItems()->button(2)->click();
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("FmHostInVocieReceived.png")));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    // Closing is the sign that all checks passed; if the form stays open, its last message is
    // shown with the failure.
    EXPECT_FALSE(form.isVisible()) << U(form.LastCheckText());
    // The form's values reach the invoice here, so this has to come before the save.
    ASSERT_EQ(form.WriteToElement(invoice), S_OK);
    ASSERT_EQ(invoice->GetSQLVoucherOP().Save(), S_OK);
    THostInVocieReceivedConvert again(book);
    auto row = std::dynamic_pointer_cast<TAdvHostInVocieReceivedElement>(again.CreateVoucher(invoice->GetIID()));
    EXPECT_EQ(row->GetOwnColumnValue(4).value<Currency>(), Money(113000));
    EXPECT_EQ(row->Record().InvoiceType, 2);
    EXPECT_EQ(U(row->CardValues()[8]), U(QStringLiteral("机动车发票")));
}

// The invoice handed to the form carries a date, a provider and a number from before. The date and
// the provider must survive the reading, while the number box must come up empty.
TEST_F(InvoiceReceivedTest, TheHoldFlagsKeepTheDateAndProviderOfTheInvoiceBefore)
{
    TFreightInVocieReceivedConvert convert(book);
    auto invoice = std::dynamic_pointer_cast<TInvoiceReceivedElement>(convert.CreateNew());
    invoice->Prem().VrDate = Day(2024, 1, 15);
    invoice->Record().Provider_IID = provider;
    invoice->SetSN(QStringLiteral("OLD"));
    TFmFreightInVocieReceived form(nullptr);
    ASSERT_EQ(form.ReadFromElement(invoice), S_OK);
    EXPECT_EQ(form.DateBox()->date(), QDate(2024, 1, 15));
    EXPECT_EQ(ChosenRowIID(form.ProviderBox()), provider);
    EXPECT_TRUE(form.NumberBox()->text().isEmpty()) << "自动编号 is off at first";
    EXPECT_EQ(U(invoice->GetHoldCaption(2)), U(QStringLiteral("保持供货厂家")));
    form.show();
    // With a new number and the held provider in place, the first thing lacking is the model, so
    // that is the check which answers.
    QTest::mouseClick(form.NumberButton(), Qt::LeftButton);
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(U(form.LastCheckTitle()), U(QStringLiteral("必录项"))) << "the freight invoice asks for the model so";
}

// One invoice of the current month and one of the year before are enough to tell the periods
// apart; the fixture's day lies in the week and month of 1 March 2024.
TEST_F(InvoiceReceivedTest, TheFreightInvoicesHaveTheirOwnPeriodListsAndYearQuery)
{
    const QUuid host = Receive(QStringLiteral("FP-6"));
    auto thisMonth = NewInvoice<TFreightInVocieReceivedConvert>(host, 10, 1);
    // Moved from NewInvoice's 1 February, which would have put it under last month, where the test
    // expects no rows.
    thisMonth->Prem().VrDate = Day(2024, 3, 1);
    ASSERT_EQ(thisMonth->GetSQLVoucherOP().Save(), S_OK);
    // On a second host, because a host carries one live invoice of each kind.
    auto lastYear = NewInvoice<TFreightInVocieReceivedConvert>(Receive(QStringLiteral("FP-7")), 10, 1);
    lastYear->Prem().VrDate = Day(2023, 6, 1);
    ASSERT_EQ(lastYear->GetSQLVoucherOP().Save(), S_OK);
    auto manager = Top<TFreightInVocieReceivedManager>(TavKinds::FreightInVocieReceived);
    ASSERT_TRUE(manager);
    manager->EnsureLoaded();
    auto lists = manager->GetItems();
    ASSERT_EQ(lists->Count(), 6);
    struct Case {
        int index;
        QString caption;
        int rows;
    };
    // Index 4 is left out, as it is the year query and is tried separately below. The invoice of
    // June 2023 shows up just in the last list, which therefore has 2 rows.
    const Case cases[] = {
        {0, QStringLiteral("本周运费进项发票"), 1}, {1, QStringLiteral("本月运费进项发票"), 1},
        {2, QStringLiteral("上月运费进项发票"), 0}, {3, QStringLiteral("本年运费进项发票"), 1},
        {5, QStringLiteral("所有运费进项发票"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        auto list = lists->Get(c.index);
        EXPECT_EQ(U(query<IElement>(list)->GetCaption()), U(c.caption));
        // The list has to fetch its rows before they can be counted.
        ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
        EXPECT_EQ(query<ICollection>(list)->GetItems()->Count(), c.rows);
    }
    // The trailing underscore keeps the name apart from the query function template used in the
    // same test.
    auto query_ = std::dynamic_pointer_cast<TQueryDateRangeParamFreightInVocieReceived>(lists->Get(4));
    ASSERT_TRUE(query_);
    EXPECT_EQ(U(query_->GetCaption()), U(QStringLiteral("X 年运费进项发票")));
    int preset = 0;
    // Plays a user who cancels: it notes the year offered, 2023, the one before the fixture's
    // year, and returns none. Execute then answers S_FALSE and leaves no result.
    TQueryDateRangeParamFreightInVocieReceived::SetYearAsker([&](int year) -> std::optional<int> {
        preset = year;
        return std::nullopt;
    });
    EXPECT_EQ(query_->Execute(), S_FALSE);
    EXPECT_EQ(preset, 2023);
    EXPECT_FALSE(query_->GetResult());
    // Now the year is given, so the query yields a list with that year in its caption, holding the
    // 2023 invoice and not the one of March 2024.
    TQueryDateRangeParamFreightInVocieReceived::SetYearAsker([](int) -> std::optional<int> { return 2023; });
    ASSERT_EQ(query_->Execute(), S_OK);
    auto year = query_->GetResult();
    ASSERT_TRUE(year);
    EXPECT_EQ(U(query<IElement>(year)->GetCaption()), U(QStringLiteral("2023 年运费进项发票")));
    ASSERT_EQ(query<ISynchronizationAble>(year)->Synchronize(0, nullptr), S_OK);
    ASSERT_EQ(query<ICollection>(year)->GetItems()->Count(), 1);
    EXPECT_EQ(query<IUniqueObject>(query<ICollection>(year)->GetItems()->Get(0))->GetIID(), lastYear->GetIID());
    // The host invoices have a node of their own with the same number of entries.
    auto hostInvoices = Top<THostInVocieReceivedManager>(TavKinds::HostInVocieReceived);
    ASSERT_TRUE(hostInvoices);
    hostInvoices->EnsureLoaded();
    EXPECT_EQ(hostInvoices->GetItems()->Count(), 6);
}

} // namespace
