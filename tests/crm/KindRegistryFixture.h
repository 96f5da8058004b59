// Tests made from the document registry instead of lists of kinds: every
// kind the product's registry holds is walked, and its rows are made from
// what the registry declares (its view, its columns, its sale-place columns,
// its one-live keys and its limits), so a kind joins these tests by being
// registered. A second program on the same book file plays the other desk.
#pragma once

#include <QRegularExpression>

#include "crm/CrmRegistration.h"
#include "crm/RequestRegistration.h"
#include "data/DBVoucher.h"
#include "data/SQLVoucherOP.h"
#include "financing/MortgageFixture.h"
#include "product/TavDatabaseModel.h"
#include "product/TavVoucherKinds.h"
#include "sales/PreReceivedRegistration.h"
#include "support/OtherProgram.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

class KindRegistryFixture : public MortgageMoneyFixture {
protected:
    std::unique_ptr<TOtherProgram> otherProgram;
    int serials = 0;

    void SetUp() override
    {
        MortgageMoneyFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterPreReceived();
        RegisterCrm();
        RegisterRequests();
        otherProgram = OtherProgram();
        ASSERT_TRUE(otherProgram->book);
        answer = MsgBox::IdYes;
    }
    void TearDown() override
    {
        otherProgram.reset();
        MortgageMoneyFixture::TearDown();
    }

    static QList<TVourcherTable> Kinds() { return TTavDatabaseModel().Rows(); }
    // What names a kind in a failure message.
    static std::string Named(const TVourcherTable& kind)
    {
        return QStringLiteral("%1 %2 (%3)").arg(kind.Caption, kind.ViewName, kind.TypeIID.toString()).toStdString();
    }
    static QStringList Columns(const TVourcherTable& kind)
    {
        QStringList columns;
        for (const QString& c : kind.FieldList.split(QLatin1Char(',')))
            if (const QString name = c.trimmed(); !name.isEmpty() && !columns.contains(name))
                columns << name;
        return columns;
    }

    // The values a stored row of the kind gets beyond its own columns' defaults:
    // a host of its own, the customer, the sale place it is entered for, and
    // amounts within every declared limit. `key` overrides the values of a
    // one-live rule's key.
    QMap<QString, QString> RowValues(const TVourcherTable& kind, int status, const QMap<QString, QString>& key = {})
    {
        const QDateTime stamp(today, QTime(8, 0, 0, ++serials % 1000));
        QMap<QString, QString> values{
            {QStringLiteral("IID"), conn->GuidToSql(NewGUID())},
            {QStringLiteral("Status"), conn->IntToSql(status)},
            {QStringLiteral("SN"), conn->QuotedStr(QStringLiteral("KR-%1").arg(serials))},
            {QStringLiteral("VrDate"), conn->DateTimeToSql(QDateTime(today, QTime(0, 0)))},
            {QStringLiteral("EstablishTime"), conn->DateTimeToSql(stamp)},
            {QStringLiteral("ModifiedTime"), conn->DateTimeToSql(stamp)},
            {QStringLiteral("Comments"), conn->QuotedStr(QStringLiteral("本程序"))},
            {QStringLiteral("Host_IID"), conn->GuidToSql(Receive(QStringLiteral("KR-%1").arg(serials)))},
            {QStringLiteral("Cust_IID"), conn->GuidToSql(person)},
            {QStringLiteral("Provider_IID"), conn->GuidToSql(provider)},
            {QStringLiteral("Bank_IID"), conn->GuidToSql(bank)},
            {QStringLiteral("CapitalAccount_IID"), conn->GuidToSql(account)},
            {QStringLiteral("Host_model_IID"), conn->GuidToSql(model)},
            {QStringLiteral("PeriodIndex"), conn->IntToSql(1)},
        };
        for (const QString& column : kind.SalePlaceColumns)
            values[column] = conn->GuidToSql(salePlace);
        for (const TKindLimit& limit : kind.Limits)
            for (const QString& column : limit.Columns)
                values[column] = conn->IntToSql(100);
        // An amount bound to equal others (a loan, the price less the down
        // payment): what it takes off makes it hold.
        for (const TKindLimit& limit : kind.Limits)
            if (limit.Test == TKindLimit::TTest::Equal && !limit.Less.isEmpty())
                values[limit.Less.first()] = conn->CurrencyToSql(Currency::FromInt(100) * limit.Columns.size() - limit.Bound);
        for (auto it = key.begin(); it != key.end(); ++it)
            values[it.key()] = it.value();
        const QStringList columns = Columns(kind);
        for (auto it = values.begin(); it != values.end();)
            it = columns.contains(it.key()) ? std::next(it) : values.erase(it);
        return values;
    }
    // A row of the kind written into the book as a save leaves it; its IID.
    QUuid StoreRow(const TVourcherTable& kind, int status, const QMap<QString, QString>& key = {})
    {
        const auto values = RowValues(kind, status, key);
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(kind.ViewName, values.keys(), values.values())), S_OK)
            << Named(kind) << ": " << U(conn->GetLastError());
        const QUuid id(conn->QueryValue(QStringLiteral("select IID from %1 where SN=%2")
                                            .arg(kind.ViewName, values.value(QStringLiteral("SN"))))
                           .toString());
        // Its making-log row, as a save writes it.
        EXPECT_EQ(Fixture(conn)->ExecuteBatch(dated->GetNewLogSql(id)), S_OK) << Named(kind) << ": " << U(conn->GetLastError());
        return id;
    }
    // The document as a program reads it from its book.
    static std::shared_ptr<TDBVoucher> ReadIn(const TVourcherTable& kind, const QUuid& id, const Ref<IInterface>& in)
    {
        auto document = std::dynamic_pointer_cast<TDBVoucher>(TTavVoucherClasses::NewRowElement(kind.TypeIID));
        EXPECT_TRUE(document) << Named(kind) << ": no document class is registered for the kind";
        if (!document)
            return nullptr;
        document->SetAccountBook(in);
        document->SetIID(id);
        const auto sync = query<ISynchronizationAble>(document->SelfRef());
        EXPECT_TRUE(sync && sync->Synchronize(0, nullptr) == S_OK) << Named(kind) << ": the stored row is not read";
        return document;
    }
    // The row as stored, column by column, and how many rows the view holds.
    QStringList Snapshot(const TVourcherTable& kind, const QUuid& id)
    {
        QStringList row{conn->QueryValue(QStringLiteral("select count(*) from ") + kind.ViewName).toString()};
        for (const QString& column : Columns(kind))
            row << conn->QueryValue(QStringLiteral("select %1 from %2 where IID=%3").arg(column, kind.ViewName, conn->GuidToSql(id)))
                       .toString();
        return row;
    }
    // A message with its breaks of lines taken as one and its ends trimmed.
    static QString Lines(const QString& text)
    {
        return QString(text).replace(QRegularExpression(QStringLiteral("(\r\n)+")), QStringLiteral("\n")).trimmed();
    }
    // A message text (Lines) that a declared title and text with their %1, %2 … filled in give.
    static QRegularExpression Filled(const QString& title, const QString& text)
    {
        QString pattern = QRegularExpression::escape(Lines(title + QStringLiteral("\r\n") + text));
        pattern.replace(QRegularExpression(QStringLiteral("\\\\?%\\d")), QStringLiteral(".+"));
        return QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"),
                                  QRegularExpression::DotMatchesEverythingOption);
    }
};
