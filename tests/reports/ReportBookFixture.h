// A real product book for the report tests: the provider book of the host
// tests (hosts received, provider agreements, payments and adjustments saved
// as their documents save them) with the reports registered, two sale places
// (北京总店, 上海分店), a bank, two customers with a relationship plan, and
// users limited by sale place ("shanghai" sees 上海分店 only, "nobody" no
// place at all). The program's clock and the business date are pinned to
// 2024-03-15. The documents of the sales and financing folders (customer
// agreements with their periods, money received, advance repayments,
// mortgage-back rows, charge agreements) are rows written as those
// documents write them.
#pragma once

#include <QDir>
#include <QPushButton>

#include "core/InterfaceList.h"
#include "core/ListItemInterfaces.h"
#include "core/TextElement.h"
#include "hosts/AdvHostMoveStorageElement.h"
#include "hosts/LimitedUser.h"
#include "hosts/ProviderFixture.h"
#include "platform/ProgramClock.h"
#include "product/TavVoucherKinds.h"
#include "reports/ReportCollection.h"
#include "reports/ReportsRegistration.h"
#include "support/FixtureWrites.h"

class ReportBookFixture : public ProviderFixture {
protected:
    QUuid& beijing = salePlace;
    QUuid shanghai = NewGUID(), bank = NewGUID(), custA = NewGUID(), custB = NewGUID();
    QUuid creditMan = NewGUID(), salesMan = NewGUID(), charge1 = NewGUID(), charge2 = NewGUID(), charge3 = NewGUID();
    QDateTime now{QDate(2024, 3, 15), QTime(10, 0)};
    QHash<QUuid, Currency> maturity;  // agreement -> running total of its periods

    void SetUp() override
    {
        // Registered before the fixture's login builds the book's module tree.
        RegisterReports();
        ProviderFixture::SetUp();
        if (HasFatalFailure())
            return;
        today = now.date();
        SetBusinessDate(today);
        TProgramClock::SetSource([this] { return now; });
        Exec(QStringLiteral("update ESalePlace set SalePlaceName='北京总店' where IID=%1").arg(G(beijing)));
        Insert("ESalePlace", {{"IID", G(shanghai)}, {"SalePlaceName", T("上海分店")}});
        Insert("EBank", {{"IID", G(bank)}, {"ShortName", T("建行")}, {"FullName", T("建设银行")}});
        Insert("ECust", {{"IID", G(custA)}, {"CustomerName", T("张三")}});
        Insert("ECust", {{"IID", G(custB)}, {"CustomerName", T("李四")}});
        Insert("ELinkMan", {{"IID", G(creditMan)}, {"LinkName", T("王信管")}});
        Insert("ELinkMan", {{"IID", G(salesMan)}, {"LinkName", T("赵销售")}});
        Insert("V_CRMRelationship", {{"IID", G(NewGUID())}, {"Status", "0"}, {"SalePlace_IID", G(beijing)}, {"Cust_IID", G(custA)},
                                     {"Credit_IID", G(creditMan)}, {"Business_IID", G(salesMan)}});
        const QUuid charges[] = {charge1, charge2, charge3};
        const char* names[] = {"上牌费", "保险费", "运输费"};
        for (int i = 0; i < 3; ++i)
            Insert("EHostCharge", {{"IID", G(charges[i])}, {"ChargeName", T(QString::fromUtf8(names[i]))}});
        const QList<std::pair<QUuid, int>> reportRights{{ReportRights::ReceiveAble, 1}, {ReportRights::HostStorage, 1},
                                                        {ReportRights::PayAble, 1},     {TavKinds::HostChargeAgreement, 1},
                                                        {TavKinds::HostCustAgreement, 1}};
        ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("shanghai"), reportRights, {shanghai}), S_OK);
        ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("nobody"), reportRights, {}), S_OK);
    }
    void TearDown() override
    {
        TProgramClock::SetSource(nullptr);
        ProviderFixture::TearDown();
    }

    // Logs the user in ("pw" unless the administrator), on the pinned business date.
    void As(const QString& user)
    {
        ASSERT_TRUE(LogIn(user, user == QLatin1String("Administrator") ? QStringLiteral("secret") : QStringLiteral("pw")));
        SetBusinessDate(today);
    }

    // ---- Statements ----
    QString G(const QUuid& id) { return conn->GuidToSql(id); }
    QString T(const QString& text) { return conn->QuotedStr(text); }
    QString D(const QDateTime& value) { return conn->DateTimeToSql(value); }
    QString M(Currency amount) { return conn->CurrencyToSql(amount); }
    void Exec(const QString& sql) { ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(sql), S_OK) << conn->GetLastError().toStdString(); }
    void Insert(const char* table, const QList<std::pair<const char*, QString>>& pairs)
    {
        QStringList names, values;
        for (const auto& [name, value] : pairs) {
            names << QLatin1String(name);
            values << value;
        }
        Exec(conn->InsertSql(QLatin1String(table), names, values));
    }

    // ---- Documents of the sales and financing folders ----
    // A customer agreement of the host (live unless `status` says otherwise).
    QUuid Sell(const QUuid& host, const QUuid& place, const QUuid& cust, int payStyle, Currency hostPrice, Currency chargePrice,
               Currency custPrice, const QDateTime& signed_ = Day(2024, 1, 5), int status = 0)
    {
        const QUuid id = NewGUID();
        Insert("V_HostCustAgreement",
               {{"IID", G(id)}, {"Status", conn->IntToSql(status)}, {"SN", T(QStringLiteral("KH-%1").arg(++numbers))},
                {"VrDate", D(signed_)}, {"Host_IID", G(host)}, {"SalePlace_IID", G(place)}, {"Cust_IID", G(cust)},
                {"HostPrice", M(hostPrice)}, {"ChargePrice", M(chargePrice)}, {"PayStyleEx", conn->IntToSql(payStyle)},
                {"Bank_IID", G(bank)}, {"X_CustPrice", M(custPrice)}});
        return id;
    }
    // A period of the agreement; its running total follows the ones before.
    void Period(const QUuid& agreement, const QUuid& host, const QUuid& place, const QUuid& cust, int index, Currency price,
                const QDateTime& due)
    {
        maturity[agreement] += price;
        Insert("R_CustAgreement_PeriodPrice",
               {{"IID", G(NewGUID())}, {"VAgreementIID", G(agreement)}, {"SalePlace_IID", G(place)}, {"Host_IID", G(host)},
                {"Cust_IID", G(cust)}, {"PayStyleEx", "3"}, {"PeriodIndex", conn->IntToSql(index)},
                {"PeriodPrice", M(price)}, {"MaturityPrice", M(maturity[agreement])}, {"MaturityDate", D(due)}});
    }
    // Money received for the host: MoneySource 0 the customer's, 1 the bank's.
    void Collect(const QUuid& host, const QUuid& place, const QUuid& cust, Currency amount, const QDateTime& date,
                 int source = 0, const QString& useFor = QStringLiteral("主机款"), int status = 0)
    {
        Insert("V_HostReceiveMoney",
               {{"IID", G(NewGUID())}, {"Status", conn->IntToSql(status)}, {"SN", T(QStringLiteral("SK-%1").arg(++numbers))},
                {"VrDate", D(date)}, {"Host_IID", G(host)}, {"SalePlace_IID", G(place)}, {"Cust_IID", G(cust)},
                {"UseFor", T(useFor)}, {"Amount", M(amount)}, {"MoneySource", conn->IntToSql(source)}});
    }
    // The mortgage-back row of a financed host with its advances and deductions.
    void MortgageBack(const QUuid& host, const QUuid& place, const QUuid& cust, Currency leasing, int count,
                      Currency principal = Currency(), Currency interest = Currency(), Currency forfeit = Currency())
    {
        Insert("CHostObject_MortgageBack",
               {{"Host_IID", G(host)}, {"SalePlace_IID", G(place)}, {"Cust_IID", G(cust)}, {"Bank_IID", G(bank)},
                {"LoanAmount", M(Money(60000))}, {"LoanMonth", "12"}, {"BackPrincipayTotal", M(principal)},
                {"BackInterestTotal", M(interest)}, {"BackForfeitTotal", M(forfeit)}, {"LeasingTotal", M(leasing)},
                {"LeasingCnt", conn->IntToSql(count)}});
    }
    // An advance repayment of the host.
    void Repay(const QUuid& host, const QUuid& place, const QUuid& cust, Currency amount, const QDateTime& date, int status = 0)
    {
        Insert("V_HostLeasingReceived",
               {{"IID", G(NewGUID())}, {"Status", conn->IntToSql(status)}, {"SN", T(QStringLiteral("HK-%1").arg(++numbers))},
                {"VrDate", D(date)}, {"Host_IID", G(host)}, {"SalePlace_IID", G(place)}, {"Cust_IID", G(cust)},
                {"Amount", M(amount)}});
    }
    // A charge agreement of the host with lines of the three charge kinds.
    QUuid ChargeAgreement(const QUuid& host, const QUuid& place, const QUuid& cust, const QList<Currency>& lines,
                          const QDateTime& date, int status = 0)
    {
        const QUuid charges[] = {charge1, charge2, charge3};
        QString xml = QStringLiteral("<HostChargeSet>");
        Currency total;
        for (int i = 0; i < lines.size(); ++i) {
            xml += QStringLiteral("<HostChargeRow IID=\"%1\" HostChargeIID=\"%2\" Formula=\"\" Amount=\"%3\" Comments=\"\"/>")
                       .arg(GUIDToString(NewGUID()), GUIDToString(charges[i % 3]), lines[i].ToString());
            total += lines[i];
        }
        xml += QStringLiteral("</HostChargeSet>");
        const QUuid id = NewGUID();
        Insert("V_HostChargeAgreement",
               {{"IID", G(id)}, {"Status", conn->IntToSql(status)}, {"SN", T(QStringLiteral("FY-%1").arg(++numbers))},
                {"VrDate", D(date)}, {"Host_IID", G(host)}, {"SalePlace_IID", G(place)}, {"Cust_IID", G(cust)},
                {"ChargeXml", T(xml)}, {"ChargeAmount", M(total)}, {"ChargeLineCnt", conn->IntToSql(int(lines.size()))}});
        return id;
    }
    // A host received into `place` by a saved receipt.
    QUuid ReceiveAt(const QString& serial, const QUuid& place, const QDateTime& date = Day(2024, 1, 2))
    {
        auto receipt = NewReceipt(serial);
        receipt->Record().SalePlace_IID = place;
        receipt->Record().Location = place == beijing ? QStringLiteral("北京总店") : QStringLiteral("上海分店");
        receipt->Prem().VrDate = date;
        EXPECT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        return receipt->Record().Host_IID;
    }
    // `host` lent out to another unit by a saved move note; false when the
    // note was not saved.
    bool MoveOut(const QUuid& host, const QString& sn)
    {
        auto move = std::make_shared<TAdvHostMoveStorageElement>();
        move->SetAccountBook(book);
        move->InitNew();
        move->SetSN(sn);
        auto element = book->GetHost(host);
        element->Reload();
        move->TakeHost(element);
        move->Record().MoveStyle = THostMoveStorageElement::External;
        move->Record().ToLocType = 105;
        move->Record().ToLocation = QStringLiteral("外单位");
        move->Record().MoveReason = QStringLiteral("借展");
        const HResult saved = move->GetSQLVoucherOP().Save();
        EXPECT_EQ(saved, S_OK) << conn->GetLastError().toStdString();
        return saved == S_OK;
    }

    // ---- Reading reports ----
    // A new report bound to the book and read.
    template <class T, class... Args>
    std::shared_ptr<T> Read(Args&&... args)
    {
        auto list = std::make_shared<T>(std::forward<Args>(args)...);
        list->SetAccountBook(book);
        auto sync = query<ISynchronizationAble>(list);
        EXPECT_TRUE(sync);
        if (sync) {
            EXPECT_EQ(sync->Synchronize(0, nullptr), S_OK) << conn->GetLastError().toStdString();
        }
        return list;
    }
    template <class T>
    static Ref<IInterfaceList> Items(const std::shared_ptr<T>& list)
    {
        return query<ICollection>(list)->GetItems();
    }
    template <class T>
    static int Rows(const std::shared_ptr<T>& list)
    {
        return Items(list)->Count();
    }
    template <class T>
    static QVariant Cell(const std::shared_ptr<T>& list, int row, int column)
    {
        auto item = query<IPriorityListItem>(Items(list)->Get(row));
        return item ? item->GetValue(column) : QVariant();
    }
    template <class T>
    static QStringList Column(const std::shared_ptr<T>& list, int column)
    {
        QStringList texts;
        for (int i = 0; i < Rows(list); ++i)
            texts << Text(Cell(list, i, column));
        return texts;
    }
    static QString Text(const QVariant& value)
    {
        if (value.canConvert<Currency>() && value.metaType() == QMetaType::fromType<Currency>())
            return value.value<Currency>().ToString();
        if (value.metaType() == QMetaType::fromType<QDateTime>())
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
        return value.toString();
    }
    static Currency MoneyOf(const QVariant& value) { return value.value<Currency>(); }
    // The captions of a navigation bar, a plain caption marked "[..]".
    static QStringList BarCaptions(const Ref<IInterface>& page)
    {
        auto view = query<IViewElement2>(page);
        if (!view)
            return {QStringLiteral("<no bar>")};
        auto list = std::make_shared<TInterfaceList>();
        view->GetNavBars(list);
        QStringList captions;
        for (int i = 0; i < list->Count(); ++i) {
            auto item = list->Get(i);
            const QString caption = query<IElement>(item)->GetCaption();
            captions << (query<IShortCutElement>(item) ? caption : QLatin1Char('[') + caption + QLatin1Char(']'));
        }
        return captions;
    }
    static Ref<IInterface> BarTarget(const Ref<IInterface>& page, const QString& caption)
    {
        auto list = std::make_shared<TInterfaceList>();
        query<IViewElement2>(page)->GetNavBars(list);
        for (int i = 0; i < list->Count(); ++i)
            if (auto link = query<IShortCutElement>(list->Get(i)); link && link->GetCaption() == caption)
                return link->GetTarget();
        return nullptr;
    }
    static QString CaptionOf(const Ref<IInterface>& element)
    {
        auto e = query<IElement>(element);
        return e ? e->GetCaption() : QString();
    }
};
