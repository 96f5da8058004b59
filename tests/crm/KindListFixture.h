// Every registered kind's lists on a book of its documents as saves leave
// them: the rows of each kind stored from what the registry declares, what
// they show of other tables (their hosts' other documents, approval flows,
// deductions), a clerk of the second sale place with every kind's rights, and
// a row shown compared with its document read alone. A kind joins the tests
// built on it by being registered.
#pragma once

#include <QHash>

#include "crm/KindRegistryFixture.h"
#include "data/ApprovalProcess.h"
#include "hosts/LimitedUser.h"
#include "product/KindAllList.h"
#include "product/TavKindRegistry.h"
#include "support/FixtureWrites.h"

class KindListFixture : public KindRegistryFixture {
protected:
    int stored = 0;

    // A number of a document or a host, each its own, of the shapes a
    // clerk's numbers take: numbers, letters of either case, Chinese and
    // punctuation, which a header click sorts each by its rule.
    static QString NumberText(int n, int shape)
    {
        switch ((n + shape) % 5) {
        case 0: return QStringLiteral("%1.5").arg(n * 37 % 1009);
        case 1: return QStringLiteral("LT-%1").arg(n);
        case 2: return QStringLiteral("lt-%1a").arg(n);
        case 3: return QStringLiteral("合同%1").arg(n);
        default: return QStringLiteral("#%1-b").arg(n);
        }
    }

    // The hosts and customers the rows of every kind name, the i-th row of
    // each kind the i-th host and customer, so that a host has a document
    // of every kind (its agreements, its delivery note, its money); and the
    // sale places the rows not of the second place are entered for in turn.
    struct TSharedOwners {
        QList<QUuid> hosts, custs, places;
    };
    TSharedOwners StoreOwners(int rows, int places)
    {
        TSharedOwners owners;
        owners.places << salePlace;
        QStringList statements;
        for (int p = 2; p < places; ++p) {
            owners.places << NewGUID();
            statements << conn->InsertSql(QStringLiteral("ESalePlace"), {QStringLiteral("IID"), QStringLiteral("SalePlaceName")},
                                          {conn->GuidToSql(owners.places.last()), conn->QuotedStr(QStringLiteral("网点%1").arg(p))});
        }
        for (int i = 0; i < rows + 2; ++i) {
            owners.hosts << NewGUID();
            owners.custs << NewGUID();
            statements << HostSql(owners.hosts.last(), i) << CustSql(owners.custs.last(), i);
        }
        EXPECT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql(statements)), S_OK) << U(conn->GetLastError());
        return owners;
    }

    // `rows` documents of the kind as saves leave them, every other one at
    // the second sale place (kinds that have one), each of a host and a
    // customer of its own (of `owners`, which also gives the other sale
    // places in turn and the documents' uses and sources of money) and with
    // amounts of its own; one draft and one voided document besides, which
    // the list leaves out.
    void StoreRows(const TTavKindRow& kind, int rows, const TSharedOwners* owners = nullptr)
    {
        QStringList statements;
        for (int i = 0; i < rows + 2; ++i) {
            const int n = ++stored;
            QUuid host = NewGUID(), cust = NewGUID();
            if (owners) {
                host = owners->hosts.value(i);
                cust = owners->custs.value(i);
            } else {
                statements << HostSql(host, n) << CustSql(cust, n);
            }
            const int status = i == rows ? VoucherStatus::Draft
                               : i == rows + 1 ? VoucherStatus::InvalidPosted
                               : i % 5 == 1    ? VoucherStatus::Rechecked
                                               : VoucherStatus::Posted;
            const QDateTime stamp(today, QTime(8, 0).addMSecs(n));
            QMap<QString, QString> values{
                {QStringLiteral("IID"), conn->GuidToSql(NewGUID())},
                {QStringLiteral("Status"), conn->IntToSql(status)},
                {QStringLiteral("SN"), conn->QuotedStr(NumberText(n, 0))},
                {QStringLiteral("Host_serial_number"), conn->QuotedStr(NumberText(n, 2))},
                {QStringLiteral("VrDate"), conn->DateTimeToSql(QDateTime(today.addDays(-(n % 40)), QTime(0, 0)))},
                {QStringLiteral("EstablishTime"), conn->DateTimeToSql(stamp)},
                {QStringLiteral("ModifiedTime"), conn->DateTimeToSql(stamp)},
                {QStringLiteral("Host_IID"), conn->GuidToSql(host)},
                {QStringLiteral("Cust_IID"), conn->GuidToSql(cust)},
                {QStringLiteral("Provider_IID"), conn->GuidToSql(provider)},
                {QStringLiteral("Bank_IID"), conn->GuidToSql(bank)},
                {QStringLiteral("CapitalAccount_IID"), conn->GuidToSql(account)},
                {QStringLiteral("Host_model_IID"), conn->GuidToSql(model)},
                {QStringLiteral("PeriodIndex"), conn->IntToSql(1)},
            };
            if (owners) {
                static const QStringList uses{QStringLiteral("主机款"), QStringLiteral("保证金"), QStringLiteral("运费"),
                                              QStringLiteral("费用")};
                values[QStringLiteral("UseFor")] = conn->QuotedStr(uses[i % uses.size()]);
                values[QStringLiteral("MoneySource")] = conn->IntToSql(i % 3 == 0 ? 1 : 0);
                values[QStringLiteral("PriceType")] = conn->IntToSql(i % 3);
                values[QStringLiteral("Direction")] = conn->BoolToSql(i % 4 != 0);
                values[QStringLiteral("PayStyleEx")] = conn->IntToSql(i % 6);
            }
            for (const QString& column : kind.Table.SalePlaceColumns)
                values[column] = conn->GuidToSql(i % 2 ? salePlace2 : owners ? owners->places[i / 2 % owners->places.size()] : salePlace);
            int money = 0;
            for (const TKindColumnShape& column : kind.Shape.Columns) {
                if (column.Kind == TColumnKind::Money)
                    values[column.Name] = conn->CurrencyToSql(Currency::FromRaw(qint64(n * 7919 % 100000 + ++money * 13) * 10025));
                else if (column.Kind == TColumnKind::Bool && !values.contains(column.Name))
                    values[column.Name] = conn->BoolToSql(n % 3 != 0);
            }
            const QStringList columns = Columns(kind.Table);
            for (auto it = values.begin(); it != values.end();)
                it = columns.contains(it.key()) ? std::next(it) : values.erase(it);
            statements << conn->InsertSql(kind.Table.ViewName, values.keys(), values.values());
        }
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql(statements)), S_OK) << U(kind.Table.Caption) << ": " << U(conn->GetLastError());
    }

    // The making-log row of every document of the kind, and the recheck row
    // of those rechecked, as the saves and the rechecks write them.
    void StoreLogs(const TTavKindRow& kind)
    {
        const QString view = kind.Table.ViewName;
        const QStringList statements{
            QStringLiteral("insert into LNewLog (VIID, UserName, UserIID, EstablishTime) select IID, '制单' || (rowid % 7), %1, "
                           "EstablishTime From %2 where IID not in (select VIID From LNewLog where VIID is not null);")
                .arg(conn->GuidToSql(NewGUID()), view),
            QStringLiteral("insert into LRecheckLog (VIID, UserName, UserIID, EstablishTime) select IID, '复核' || (rowid % 5), %1, "
                           "ModifiedTime From %2 where Status=%3 and IID not in (select VIID From LRecheckLog where VIID is not null);")
                .arg(conn->GuidToSql(NewGUID()), view, conn->IntToSql(VoucherStatus::Rechecked)),
        };
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql(statements)), S_OK) << U(kind.Table.Caption) << ": " << U(conn->GetLastError());
    }

    // The kind's 所有 list, for the administrator, of `rows` documents some
    // of which show something of other tables (StoreWhatRowsShowOfOthers);
    // null for a kind without one.
    Ref<IInterface> ListShowingOthers(const TTavKindRow& kind, int rows)
    {
        EXPECT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
        auto all = KindAllList(*book, kind.Table.TypeIID);
        if (all) {
            StoreRows(kind, rows);
            StoreWhatRowsShowOfOthers(kind);
        }
        return all;
    }

    // The step of an approval flow whose handler is due.
    inline static const QUuid kFlowStepDue{QStringLiteral("{5E1B0C7A-2F43-4C8E-9B1D-6A0F3E2C7D11}")};

    // What some of the kind's rows show of other tables: a delivery note of
    // the host (for a request without a host, one made from the request), an
    // approval flow come to its end or waiting for its handler ("进行中
    // 李审批"), the host's mortgage deductions.
    void StoreWhatRowsShowOfOthers(const TTavKindRow& kind)
    {
        const QString view = kind.Table.ViewName;
        const bool hosted = Columns(kind.Table).contains(QStringLiteral("Host_IID"));
        const QString posted = conn->IntToSql(VoucherStatus::Posted);
        QStringList statements;
        statements << QStringLiteral("insert into CFlow (VIID, StepIID, FlowXML) select IID, %1, '' From %2 "
                                     "where rowid % 2 = 0 and IID not in (select VIID From CFlow where VIID is not null);")
                          .arg(conn->GuidToSql(FlowStepStatus::Approved), view)
               << QStringLiteral("insert into CFlow (VIID, StepIID, FlowXML) select IID, %1, %2 From %3 "
                                 "where rowid % 4 = 1 and IID not in (select VIID From CFlow where VIID is not null);")
                      .arg(conn->GuidToSql(kFlowStepDue),
                           conn->QuotedStr(QStringLiteral("<Flow><Step IID=\"%1\" Index=\"0\" LinkManName=\"李审批\"/></Flow>")
                                               .arg(kFlowStepDue.toString())),
                           view);
        if (hosted) {
            if (view.startsWith(QLatin1String("Req_")))
                statements << QStringLiteral("update %1 set Host_IID=NULL where rowid % 4 = 3;").arg(view)
                           << QStringLiteral("insert into V_HostToCust (Status, SN, VSourceIID, VrDate) select %1, 'JS-%2-'||rowid, IID, "
                                             "'2026-03-05 00:00:00.000' From %2 where Host_IID is null and rowid % 8 = 7;")
                                  .arg(posted, view);
            statements << QStringLiteral("insert into V_HostToCust (Status, SN, Host_IID, VrDate) select %1, 'JC-%2-'||rowid, Host_IID, "
                                         "'2026-03-0'||(rowid % 9 + 1)||' 00:00:00.000' From %2 v where rowid % 3 = 0 and "
                                         "Host_IID is not null and not exists (select 1 From V_HostToCust d where d.Host_IID=v.Host_IID);")
                              .arg(posted, view)
                       << QStringLiteral("insert or ignore into CHostObject_MortgageBack (Host_IID, LoanAmount, LoanMonth, RepaymentDate, "
                                         "BackPeriodIndex) select Host_IID, 120000, 12, '2026-01-15 00:00:00.000', rowid % 4 From %1 "
                                         "where rowid % 3 = 1 and Host_IID is not null;")
                              .arg(view);
        }
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql(statements)), S_OK) << U(kind.Table.Caption) << ": " << U(conn->GetLastError());
    }

    // The clerk "shanghai" of the second sale place, with every kind's rights.
    void AddClerkOfThePlace()
    {
        QList<std::pair<QUuid, int>> rights;
        for (const TTavKindRow& kind : TavKindRegistry::Rows()) {
            rights << std::pair{kind.Table.TypeIID, 0xFF};
            if (!kind.Table.RightIID.isNull())
                rights << std::pair{kind.Table.RightIID, 0xFF};
        }
        ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("shanghai"), rights, {salePlace2}), S_OK);
    }

    // Cells compared that showed a flow waiting for its handler.
    int waitingShown = 0;

    // Compares every column of items first..last, its value and its flags,
    // with the same document read alone; answers how many rows were
    // compared (a row of another class than its document's is not).
    int CompareWithReadAlone(const TTavKindRow& kind, const Ref<IInterfaceList>& items, int first, int last)
    {
        int compared = 0;
        for (int row = first; row <= last; ++row) {
            auto shown = query<IPriorityListItem>(items->Get(row));
            auto alone = query<IPriorityListItem>(book->GetTypedVoucher(kind.Table.TypeIID, query<IUniqueObject>(items->Get(row))->GetIID()));
            EXPECT_TRUE(shown && alone) << U(kind.Table.Caption) << " row " << row;
            if (!shown || !alone || typeid(*shown) != typeid(*alone))
                continue;
            ++compared;
            for (int c = 0; c < shown->GetColumnCount(); ++c) {
                const QVariant a = shown->GetValue(c), b = alone->GetValue(c);
                waitingShown += a.toString() == QStringLiteral("进行中 李审批");
                EXPECT_TRUE(a == b) << U(kind.Table.Caption) << " row " << row << " " << U(shown->GetColumnCaption(c)) << ": "
                                    << U(a.toString()) << " against " << U(b.toString());
                EXPECT_EQ(shown->GetColumnFlags(c), alone->GetColumnFlags(c))
                    << U(kind.Table.Caption) << " row " << row << " " << U(shown->GetColumnCaption(c));
            }
        }
        return compared;
    }

private:
    QString HostSql(const QUuid& host, int n)
    {
        return conn->InsertSql(QStringLiteral("CHostObject"),
                               {QStringLiteral("IID"), QStringLiteral("Provider_IID"), QStringLiteral("Host_model_IID"),
                                QStringLiteral("Host_serial_number")},
                               {conn->GuidToSql(host), conn->GuidToSql(provider), conn->GuidToSql(model), conn->QuotedStr(NumberText(n, 2))});
    }
    QString CustSql(const QUuid& cust, int n)
    {
        return conn->InsertSql(QStringLiteral("ECust"), {QStringLiteral("IID"), QStringLiteral("CustomerName")},
                               {conn->GuidToSql(cust), conn->QuotedStr(QStringLiteral("客户%1").arg(n))});
    }
};
