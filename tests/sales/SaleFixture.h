// The delivery-note book with the sales registered: received hosts, the
// customers and the plan of the delivery fixture, a bank, customer
// agreements made as the form makes them, schedules written as the form
// writes them, and money received for a host as the money documents store it.
#pragma once

#include "data/SQLVoucherOP.h"
#include "hosts/HostToCustFixture.h"
#include "product/CommInstalmentSet.h"
#include "product/RowSetInterfaces.h"
#include "sales/AdvHostCustAgreementElement.h"
#include "sales/HostCustAgreementConvert.h"
#include "sales/SalesRegistration.h"
#include "support/TestDates.h"

// Gives sales tests a book that already holds one bank, with short ways to put agreements,
// schedules and received money into it. NewAgreement fills an agreement in memory on top of
// BlankAgreement, and it stays unsaved until the test saves it; ReadAgreement then loads it by id.
// Pay and the bank row go straight into their tables, while LoanStepsOf and PeriodRows query
// tables for checking. The helpers lean on the book, connection, sale place and person of the base
// fixture, so SetUp has to run first.
class SaleFixture : public HostToCustFixture {
protected:
    QUuid bank = NewGUID();
    // Raised before use, so the first agreement is HT-1 and the second HT-2; blank agreements
    // don't count.
    int agreements = 0;

    void SetUp() override
    {
        HostToCustFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // inserts below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        RegisterSales();
        // NewAgreement repeats this id, short name and financing text in its record, so change
        // them together.
        Insert(QStringLiteral("EBank"), {{"IID", conn->GuidToSql(bank)},
                                         {"ShortName", conn->QuotedStr(QStringLiteral("工行"))},
                                         {"FullName", conn->QuotedStr(QStringLiteral("中国工商银行"))},
                                         {"Financing_Channe", conn->QuotedStr(QStringLiteral("工行按揭"))}});
    }

    // A schedule of the kind written as XML: rows of (due date, amount).
    QString ScheduleXml(const QList<QPair<QDateTime, double>>& rows, const QUuid& kind = TCommInstalmentSet::CustNormalKind)
    {
        Ref<IInstallmentSet> set;
        book->GetInstalmentSetFromXml(QString(), kind, set);
        EXPECT_TRUE(set);
        if (!set)
            return QString();
        // The loop below only steps through rows and adds none, so the count must be set first:
        // two pairs need two rows. With an empty list no row is touched.
        set->SetCount(rows.size());
        auto row = set->GetFirst();
        for (const auto& [due, amount] : rows) {
            row->SetDueDate(due);
            row->SetAmount(Currency::FromDouble(amount));
            row = row->GetNext();
        }
        auto text = query<IXmlRowSetText>(set);
        return text ? text->GetXmlText() : QString();
    }

    // A blank agreement as the manager's "new" gives it.
    std::shared_ptr<TAdVHostCustAgreementElement> BlankAgreement()
    {
        THostCustAgreementConvert convert(book);
        // The cast gives null if the converter returns another type, and NewAgreement uses the
        // result unchecked.
        return std::dynamic_pointer_cast<TAdVHostCustAgreementElement>(convert.CreateNew());
    }
    // A new agreement selling the host to the person at the sale place, not saved.
    std::shared_ptr<TAdVHostCustAgreementElement> NewAgreement(const QUuid& host, int style, double hostPrice,
                                                               double chargePrice = 0)
    {
        auto agreement = BlankAgreement();
        agreement->SetSN(QStringLiteral("HT-%1").arg(++agreements));
        agreement->Prem().VrDate = At(2024, 6, 1);
        auto& r = agreement->Record();
        r.Host_IID = host;
        r.SalePlace_IID = salePlace;
        r.Cust_IID = person;
        r.HostPrice = Currency::FromDouble(hostPrice);
        r.ChargePrice = Currency::FromDouble(chargePrice);
        r.EmployeeName = QStringLiteral("王经理");
        // The bank and the 24 lease months below are filled in whatever the style, so a test
        // changes only what its case needs.
        r.PayStyleEx = style;
        r.BeforeDate = At(2024, 6, 30);
        r.InitialPayDate = At(2024, 6, 10);
        r.Bank_IID = bank;
        r.BankName = QStringLiteral("工行");
        r.Financing_Channel = QStringLiteral("工行按揭");
        r.leaseMonth = 24;
        return agreement;
    }
    std::shared_ptr<TAdVHostCustAgreementElement> ReadAgreement(const QUuid& iid)
    {
        THostCustAgreementConvert convert(book);
        return std::dynamic_pointer_cast<TAdVHostCustAgreementElement>(convert.CreateVoucher(iid));
    }
    // Money received for the host, posted.
    void Pay(const QUuid& host, double amount, const QString& useFor = QStringLiteral("主机款"), int source = 0,
                 const QDateTime& date = At(2024, 6, 5))
    {
        // No money document is involved, so a test sees only the row itself. Payments all carry
        // the number SK and differ by IID; the payer is the fixture's person.
        Insert(QStringLiteral("V_HostReceiveMoney"), {{"IID", conn->GuidToSql(NewGUID())},
                                                      {"Status", conn->IntToSql(0)},
                                                      {"SN", conn->QuotedStr(QStringLiteral("SK"))},
                                                      {"VrDate", conn->DateTimeToSql(date)},
                                                      {"Host_IID", conn->GuidToSql(host)},
                                                      {"Cust_IID", conn->GuidToSql(person)},
                                                      {"UseFor", conn->QuotedStr(useFor)},
                                                      {"MoneySource", conn->IntToSql(source)},
                                                      {"Amount", conn->CurrencyToSql(Currency::FromDouble(amount))}});
    }

    int LoanStepsOf(const QUuid& host)
    {
        // The condition travels behind the table name in one string.
        return CountRows(QStringLiteral("CHostObject_LoanStep where Host_IID=") + conn->GuidToSql(host));
    }
    // The agreement's period rows as "index:price/maturity@yyyy-MM-dd".
    QStringList PeriodRows(const QUuid& agreement)
    {
        QStringList rows;
        TSqlAdoTaskRec task;
        task.Sql = QStringLiteral("select PeriodIndex,PeriodPrice,MaturityPrice,MaturityDate From R_CustAgreement_PeriodPrice "
                                  "where VAgreementIID=%1 order by PeriodIndex;")
                       .arg(conn->GuidToSql(agreement));
        // Fields are read by position, so their numbers must follow the order of the select list.
        task.Reader = [&rows](const ISqlFields& f) -> Ref<IInterface> {
            rows << QStringLiteral("%1:%2/%3@%4")
                        .arg(f.AsInt(0))
                        .arg(f.AsCurrency(1).ToPlainString(), f.AsCurrency(2).ToPlainString(),
                             f.AsDateTime(3).date().toString(QStringLiteral("yyyy-MM-dd")));
            return nullptr;
        };
        // A failed read marks the test as failed, yet the rows gathered so far are still returned.
        EXPECT_EQ(conn->Read(task, nullptr), S_OK);
        return rows;
    }
};
