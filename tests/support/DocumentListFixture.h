// A real SQLite book with the test document kind, whose documents carry a
// sale place, "zhang" logged in with a business date the test sets, the
// document framework's list factory registered and a navigator node of the
// kind (so that "主页" links and "<kind>.items[<IID>]" paths resolve).
#pragma once

#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/AttachmentUploader.h"
#include "data/RvElementFactory.h"
#include "data/RvFlowElementFactory.h"
#include "data/VoucherManager.h"
#include "data/VrCollectionBuilder.h"
#include "support/ProgramFixture.h"
#include "support/TestDates.h"
#include "support/TestDocumentKind.h"
#include "support/FixtureWrites.h"

// The converter of the test kind; a blank document is edited by `form`.
class TListDocConvert : public TTestDocConvert {
public:
    Ref<TTestDocForm> form;
    Ref<IInterface> CreateNew() override
    {
        auto doc = std::dynamic_pointer_cast<TTestDoc>(TTestDocConvert::CreateNew());
        if (doc)
            doc->form = form;
        return doc;
    }
};

// The navigator node of the test kind with its standard lists.
class TTestDocManager : public TVoucherManager {
public:
    inline static const QUuid& kThisWeek = StandardLists::ThisWeek;
    inline static const QUuid& kThisMonth = StandardLists::ThisMonth;
    inline static const QUuid kPriorMonth{QStringLiteral("{0B7A9E43-27C5-4E0F-A1B6-5D0C34E8F921}")};
    inline static const QUuid& kThisYear = StandardLists::ThisYear;
    inline static const QUuid& kAll = StandardLists::All;

    Ref<TListDocConvert> converter = std::make_shared<TListDocConvert>();
    TTestDocManager() { SetIID(kTestDocKind); }

protected:
    Ref<IVoucherConvert> CreateConverter() override
    {
        converter->book = GetAccountBook();
        return converter;
    }
    HResult DoLoad() override
    {
        AddList(CreateThisWeekVouchers(kThisWeek));
        AddList(CreateThisMonthVouchers(kThisMonth));
        AddList(CreatePriorMonthVouchers(kPriorMonth));
        AddList(CreateThisYearVouchers(kThisYear));
        AddList(CreateQueryVoucherView());
        AddList(CreateAllVouchers(kAll));
        return S_OK;
    }
};

class TListDocBook : public TTestDocBook {
public:
    using TTestDocBook::SetOpNow;
    Ref<TTestDocManager> manager = std::make_shared<TTestDocManager>();
    QString rangeText;
    bool GetSalePlaceRangeText(const QUuid&, QString& text) override
    {
        text = rangeText;
        return limitSalePlaces;
    }

protected:
    HResult BuildModuleTree(const Ref<IAccountElement>&, ISyntaxManage& tree) override
    {
        manager->SetAccountBook(SelfRef());
        tree.Clear();
        tree.Register(manager, true);
        return S_OK;
    }
};

class DocumentListFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        RegisterApprovalFlow();
        conn = NewTestDocBook(dir.filePath(QStringLiteral("lists.tav")), program->bookType);
        ASSERT_TRUE(conn);
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("ALTER TABLE V_TestDoc ADD COLUMN SalePlace_IID TEXT COLLATE NOCASE")),
                  S_OK);
        book = std::make_shared<TListDocBook>();
        book->SetDataConn(conn);
        Ref<IAccountElement> account;
        ASSERT_EQ(book->LoginUser(QStringLiteral("zhang"), QStringLiteral("pw"), account), S_OK);
        book->Login(account, nullptr);
        book->SetOpNow(QDate(2024, 5, 3));
        converter = std::dynamic_pointer_cast<TListDocConvert>(book->manager->GetConverter());
        ASSERT_TRUE(converter);
    }
    void TearDown() override
    {
        // What RegisterApprovalFlow registered leaves with the case.
        RegisterRvElementFactory(nullptr);
        RegisterAttachmentUploader(nullptr);
        converter.reset();
        if (book)
            book->UnLoad();
        book.reset();
        conn.reset();
        ProgramFixture::TearDown();
    }

    // A document row written straight into the kind's table.
    QUuid Insert(const QString& sn, int status, const QDateTime& vrDate, const QUuid& salePlace = QUuid(),
                 const QUuid& host = QUuid())
    {
        const QUuid id = NewGUID();
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("V_TestDoc"),
                      {QStringLiteral("IID"), QStringLiteral("Status"), QStringLiteral("SN"), QStringLiteral("VrDate"),
                       QStringLiteral("SalePlace_IID"), QStringLiteral("Host_IID")},
                      {conn->GuidToSql(id), conn->IntToSql(status), conn->QuotedStr(sn), conn->DateTimeToSql(vrDate),
                       conn->GuidToSql(salePlace), conn->GuidToSql(host)})),
                  S_OK)
            << conn->GetLastError().toStdString();
        return id;
    }
    // Limits the user to one sale place.
    void LimitTo(const QUuid& salePlace, const QString& rangeText = QStringLiteral("一店"))
    {
        book->limitSalePlaces = true;
        book->salePlaceCondition = QStringLiteral("SalePlace_IID=") + conn->GuidToSql(salePlace);
        book->rangeText = rangeText;
    }
    // The numbers of a list's rows in list order, read now.
    static QStringList Numbers(const Ref<IInterface>& list)
    {
        auto sync = query<ISynchronizationAble>(list);
        if (!sync || sync->Synchronize(0, nullptr) != S_OK)
            return {QStringLiteral("<read failed>")};
        QStringList numbers;
        auto items = query<ICollection>(list)->GetItems();
        for (int i = 0; i < items->Count(); ++i)
            numbers << query<IVoucherElement>(items->Get(i))->GetSN();
        return numbers;
    }
    TVrCollectionBuilder Builder(const QUuid& listIID = QUuid()) const { return {listIID, converter, book}; }

    Ref<TSqliteDataConn> conn;
    Ref<TListDocBook> book;
    Ref<TListDocConvert> converter;
};
