// The move-note book with customers for delivery notes: a person and a
// company of the customer register, a link man who represents the dealer,
// the company's relationship plan at the second sale place, a fixed
// business date, and notes made as the form makes them.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "data/SQLVoucherOP.h"
#include "grid/ElementEdit.h"
#include "hosts/FmHostToCust.h"
#include "hosts/AdvHostToCustElement.h"
#include "hosts/HostToCustConvert.h"
#include "hosts/HostMoveFixture.h"
#include "hosts/LimitedUser.h"
#include "product/TavRegisterFolders.h"
#include "product/TavVoucherKinds.h"
#include "support/TypeText.h"
#include "support/FixtureWrites.h"

// The product book with a business date the test sets.
class TDeliveryBook : public TTavAccountBookElement {
public:
    using TTavAccountBookElement::SetOpNow;
};

class HostToCustFixture : public HostMoveFixture {
protected:
    std::shared_ptr<TDeliveryBook> dated;
    QUuid person, company, rep = NewGUID(), plan = NewGUID();
    const QDate today{2024, 6, 17};
    int notes = 0;

    void SetUp() override
    {
        HostMoveFixture::SetUp();
        if (HasFatalFailure())
            return;
        book->UnLoad();
        dated = std::make_shared<TDeliveryBook>();
        dated->SetDataConn(conn);
        book = dated;
        ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
        dated->SetOpNow(today);
        person = AddCust(0, QStringLiteral("张三"), QString(), QStringLiteral("370102198001011234"), QStringLiteral("济南市"),
                         QStringLiteral("0531-1"));
        company = AddCust(1, QStringLiteral("鲁路桥公司"), QStringLiteral("李四"), QStringLiteral("37010219700101567X"),
                          QStringLiteral("青岛市"), QStringLiteral("0532-2"));
        Insert(QStringLiteral("ELinkMan"), {{"IID", conn->GuidToSql(rep)}, {"LinkName", conn->QuotedStr(QStringLiteral("王经理"))}});
        Insert(QStringLiteral("V_CRMRelationship"),
               {{"IID", conn->GuidToSql(plan)},
                {"Status", conn->IntToSql(0)},
                {"Cust_IID", conn->GuidToSql(company)},
                {"SalePlace_IID", conn->GuidToSql(salePlace2)},
                {"WhatTrade", conn->QuotedStr(QStringLiteral("港湾"))},
                {"Business_IID", conn->GuidToSql(rep)},
                {"Business_Name", conn->QuotedStr(QStringLiteral("王经理"))}});
    }

    void TearDown() override
    {
        dated.reset();
        HostMoveFixture::TearDown();
    }

    void Insert(const QString& table, const QList<QPair<const char*, QString>>& pairs)
    {
        QStringList names, values;
        for (const auto& pair : pairs) {
            names << QLatin1String(pair.first);
            values << pair.second;
        }
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(table, names, values)), S_OK) << conn->GetLastError().toStdString();
    }
    // A blank note as the manager's "new" gives it.
    std::shared_ptr<TAdvHostToCustElement> Blank(const Ref<IInterface>& on = nullptr)
    {
        THostToCustConvert convert(on ? on : Ref<IInterface>(book));
        return std::dynamic_pointer_cast<TAdvHostToCustElement>(convert.CreateNew());
    }
    // A new note delivering the host to the person at the sale place, not saved.
    std::shared_ptr<TAdvHostToCustElement> NewNote(const QUuid& host, const QString& saleStyle = QStringLiteral("一次性付款"))
    {
        auto note = Blank();
        note->SetSN(QStringLiteral("J-%1").arg(++notes));
        auto& r = note->Record();
        r.Host_IID = host;
        r.SalePlace_IID = salePlace;
        r.Cust_IID = person;
        r.Cust_Name = QStringLiteral("张三");
        r.Cust_Phone = QStringLiteral("0531-1");
        r.Cust_Address = QStringLiteral("济南市");
        r.WhatTrade = QStringLiteral("公路");
        r.SaleStyle = saleStyle;
        r.EmployeeName = QStringLiteral("王经理");
        return note;
    }
    // The saved note of a host, read back through the converter.
    std::shared_ptr<TAdvHostToCustElement> Read(const QUuid& noteIID)
    {
        THostToCustConvert convert(book);
        return std::dynamic_pointer_cast<TAdvHostToCustElement>(convert.CreateVoucher(noteIID));
    }
    // A user with the operations `mask` of the delivery note's right, working
    // only for the sale place, logged in.
    // A clerk holding `mask` of the delivery-note right (and the sight of the
    // models and sale places its form picks from), limited to `place`.
    void LogInLimitedTo(const QString& user, int mask, const QUuid& place)
    {
        ASSERT_EQ(AddLimitedUser(*conn, user,
                                 {{TavKinds::HostToCust, mask}, {TavRegisters::Models, 1}, {TavRegisters::SalePlaces, 1}},
                                 {place}),
                  S_OK);
        ASSERT_TRUE(LogIn(user, QStringLiteral("pw")));
        dated->SetOpNow(today);
    }
    // Types the customer's name into the picker and presses Enter, as a user picks one.
    static void ChooseCustomer(TFmHostToCust& form, const QString& name)
    {
        form.CustomerBox()->setFocus();
        form.CustomerBox()->clear();
        TypeText(form.CustomerBox(), name);
        QTest::keyClick(form.CustomerBox(), Qt::Key_Return);
    }
    static void Choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }
    int LiveNotesOf(const QUuid& host)
    {
        return CountRows(QStringLiteral("V_HostToCust where Status in (0,1) and Host_IID=") + conn->GuidToSql(host));
    }
};
