// A real product book for the CRM tests: the whole schema, the registers
// and the CRM folder registered, two sale places (北京总店, 上海分店), three
// customers (one whose name carries markup), three link men as the
// representatives, and a clerk limited to 上海分店 with every CRM right.
// Plans are saved as their forms save them (the document's own save).
#pragma once

#include <functional>

#include <QTest>

#include "basic/RegisterBookFixture.h"
#include "core/CellBits.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "crm/AdvCRMDebtElement.h"
#include "crm/AdvCRMHostCheckElement.h"
#include "crm/AdvCRMIntentionElement.h"
#include "crm/AdvCRMRelationshipElement.h"
#include "crm/CrmRegistration.h"
#include "data/SQLVoucherOP.h"
#include "grid/ElementEdit.h"
#include "hosts/HostsRegistration.h"
#include "hosts/LimitedUser.h"
#include "product/OrganInterfaces.h"
#include "product/TavVoucherKinds.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

class CrmBookFixture : public RegisterBookFixture {
protected:
    QUuid beijing = NewGUID(), shanghai = NewGUID();
    QUuid custA = NewGUID(), custB = NewGUID(), custMarkup = NewGUID();
    QUuid sales = NewGUID(), credit = NewGUID(), service = NewGUID();
    // A model PC200 with three hosts: SOLD-1 and SOLD-2 delivered to
    // customer A, STOCK-1 still in stock.
    QUuid model = NewGUID(), sold = NewGUID(), sold2 = NewGUID(), stock = NewGUID();

    void SetUp() override
    {
        // Registered before the login builds the book's module tree.
        RegisterHosts();
        RegisterCrm();
        RegisterBookFixture::SetUp();
        if (HasFatalFailure())
            return;
        Insert("ESalePlace", {{"IID", G(beijing)}, {"SalePlaceName", T("北京总店")}});
        Insert("ESalePlace", {{"IID", G(shanghai)}, {"SalePlaceName", T("上海分店")}});
        Insert("ECust", {{"IID", G(custA)}, {"CustomerName", T("张三工程公司")}, {"Phone", T("010-1234")},
                         {"Address", T("北京路1号")}, {"Spokesman_Name", T("张总")}, {"IDCard", T("110101")}});
        Insert("ECust", {{"IID", G(custB)}, {"CustomerName", T("李四")}});
        Insert("ECust", {{"IID", G(custMarkup)}, {"CustomerName", T("<b>王五</b>")}});
        Insert("ELinkMan", {{"IID", G(sales)}, {"LinkName", T("赵销售")}});
        Insert("ELinkMan", {{"IID", G(credit)}, {"LinkName", T("钱信管")}});
        Insert("ELinkMan", {{"IID", G(service)}, {"LinkName", T("孙客服")}});
        Insert("EModel", {{"IID", G(model)}, {"ModelName", T("PC200")}});
        for (const auto& [id, serial] : {std::pair{sold, "SOLD-1"}, std::pair{sold2, "SOLD-2"}, std::pair{stock, "STOCK-1"}})
            Insert("CHostObject", {{"IID", G(id)}, {"Host_model_IID", G(model)}, {"Host_serial_number", T(QLatin1String(serial))},
                                   {"Engine_model_Name", T("6D95")}, {"Engine_serial_number", T("E-1")}});
        for (const QUuid& id : {sold, sold2})
            Insert("V_HostToCust", {{"IID", G(NewGUID())}, {"Status", "0"}, {"Host_IID", G(id)}, {"Cust_IID", G(custA)},
                                    {"SalePlace_IID", G(beijing)}, {"SN", T("JC-1")}});
        const QList<std::pair<QUuid, int>> rights{{TavKinds::CRMRelationship, 0xFF}, {TavKinds::CRMIntention, 0xFF},
                                                  {TavKinds::CRMDebt, 0xFF}, {TavKinds::CRMHostCheck, 0xFF}};
        ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("shanghai"), rights, {shanghai}), S_OK);
    }

    // ---- Statements ----
    QString G(const QUuid& id) { return conn->GuidToSql(id); }
    QString T(const QString& text) { return conn->QuotedStr(text); }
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
    QVariant Value(const QString& sql) { return conn->QueryValue(sql); }

    // A customer agreement of the customer (live unless `status` says otherwise).
    void Sell(const QUuid& cust, int payStyle, int status = 0)
    {
        Insert("V_HostCustAgreement", {{"IID", G(NewGUID())}, {"Status", conn->IntToSql(status)}, {"Cust_IID", G(cust)},
                                       {"SalePlace_IID", G(beijing)}, {"PayStyleEx", conn->IntToSql(payStyle)}});
    }

    // ---- Plans ----
    // A new plan of the kind numbered "<prefix>-<n>", with its identity, on
    // the book (`on`: another program's).
    template <class TPlan>
    std::shared_ptr<TPlan> NumberedPlan(const char* prefix, const Ref<IInterface>& on = nullptr)
    {
        auto plan = NewPlan<TPlan>(on);
        plan->SetIID(NewGUID());
        plan->SetSN(QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(++numbers));
        return plan;
    }
    // The plan saved as its form saves it.
    template <class TPlan>
    std::shared_ptr<TPlan> Stored(const std::shared_ptr<TPlan>& plan)
    {
        EXPECT_EQ(plan->GetSQLVoucherOP().Save(true), S_OK) << conn->GetLastError().toStdString();
        return plan;
    }
    std::shared_ptr<TAdvCRMRelationshipElement> NewRelationship(const QUuid& cust, const QUuid& place = QUuid(),
                                                                const Ref<IInterface>& on = nullptr)
    {
        auto plan = NumberedPlan<TAdvCRMRelationshipElement>("GX", on);
        auto& r = plan->Record();
        r.Cust_IID = cust;
        r.SalePlace_IID = place.isNull() ? beijing : place;
        r.Scale = QStringLiteral("个体企业");
        r.WhatTrade = QStringLiteral("公路");
        r.BusinessDesc = QStringLiteral("土方");
        r.Business_IID = sales;
        r.Business_Name = QStringLiteral("赵销售");
        r.Credit_IID = credit;
        r.Credit_Name = QStringLiteral("钱信管");
        r.Service_IID = service;
        r.Service_Name = QStringLiteral("孙客服");
        return plan;
    }
    std::shared_ptr<TAdvCRMRelationshipElement> SavedRelationship(const QUuid& cust, const QUuid& place = QUuid())
    {
        return Stored(NewRelationship(cust, place));
    }
    // The plan as the book reads it.
    std::shared_ptr<TCRMRelationshipElement> ReadRelationship(const QUuid& id)
    {
        return std::dynamic_pointer_cast<TCRMRelationshipElement>(book->GetCRMRelationship(id));
    }
    std::shared_ptr<TAdvCRMIntentionElement> SavedIntention(const QUuid& cust)
    {
        auto plan = NumberedPlan<TAdvCRMIntentionElement>("YX");
        auto& r = plan->Record();
        r.Cust_IID = cust;
        r.SalePlace_IID = beijing;
        r.Cust_LinkMan = QStringLiteral("张总");
        r.Cust_LinkMan_Phone = QStringLiteral("139");
        r.WhatTrade = QStringLiteral("矿山");
        r.Employee_IID = sales;
        r.EmployeeName = QStringLiteral("赵销售");
        return Stored(plan);
    }
    std::shared_ptr<TAdvCRMHostCheckElement> SavedHostCheck(const QUuid& host)
    {
        auto plan = NumberedPlan<TAdvCRMHostCheckElement>("DJ");
        auto& r = plan->Record();
        r.Host_IID = host;
        r.Cust_IID = custA;
        r.SalePlace_IID = beijing;
        r.Cust_Address = QStringLiteral("北京路1号");
        r.Cust_Linkman = QStringLiteral("张总");
        r.Cust_LinkMan_Phone = QStringLiteral("139");
        r.WhatTrade = QStringLiteral("矿山");
        r.Employee_IID = service;
        r.EmployeeName = QStringLiteral("孙客服");
        return Stored(plan);
    }
    std::shared_ptr<TAdvCRMDebtElement> SavedDebt(const QUuid& cust)
    {
        auto plan = NumberedPlan<TAdvCRMDebtElement>("ZQ");
        auto& r = plan->Record();
        r.Cust_IID = cust;
        r.SalePlace_IID = beijing;
        r.Cust_LinkMan = QStringLiteral("张总");
        r.Cust_LinkMan_Phone = QStringLiteral("139");
        r.WhatTrade = QStringLiteral("公路");
        r.DebtAmount = Currency::FromInt(125000);
        r.DebtTxt = QStringLiteral("尾款");
        r.Employee_IID = sales;
        r.EmployeeName = QStringLiteral("赵销售");
        r.CreditEmployee_IID = credit;
        r.CreditEmployeeName = QStringLiteral("钱信管");
        return Stored(plan);
    }
    // One change to a shown form, then "确定": the form stays open with the
    // step's balloon.
    struct TRefusal {
        std::function<void()> act;
        QString title, text;
    };
    template <class TForm>
    void ExpectRefusals(TForm& form, const QList<TRefusal>& steps)
    {
        for (const TRefusal& s : steps) {
            s.act();
            QTest::mouseClick(form.OkButton(), Qt::LeftButton);
            EXPECT_TRUE(form.isVisible()) << U(s.title);
            EXPECT_EQ(U(form.LastCheckTitle()), U(s.title));
            EXPECT_EQ(U(form.LastCheckText()), U(s.text));
        }
    }
    QString PickTitle(const QString& caption) { return QStringLiteral("%1 不能为空,请点击%1按钮选择输入。").arg(caption); }
    QString RequiredHint() { return QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项"); }
    // The checks a new plan's form begins with, in their order, met by the
    // clerk limited to 上海分店 on a shown form: the number, the sale place,
    // the clerk's range, the customer and the trade; then it closes.
    template <class TForm>
    void ExpectNewPlanChecks(TForm& form, const QString& number)
    {
        ExpectRefusals(
            form, {{[] {}, QStringLiteral("必录项"), QStringLiteral("[单据编号]不能为空。\r\n点击 单据编号>> 标签按钮可自动生成编号。")},
                   {[&] { form.NumberBox()->setText(number); }, PickTitle(QStringLiteral("销售网点")), RequiredHint()},
                   {[&] { form.SalePlaceEdit()->SetElement(SalePlace(beijing)); }, QStringLiteral("权限不足"),
                    QStringLiteral("无权录入 '北京总店' 的相关单据。")},
                   {[&] { form.SalePlaceEdit()->SetElement(SalePlace(shanghai)); }, PickTitle(QStringLiteral("客户")),
                    RequiredHint()},
                   {[&] { form.CustEdit()->SetElement(Cust(custB)); }, QStringLiteral("行业不能为空。"),
                    QStringLiteral("提示:在本系统中,该项为必填项")}});
        form.TradeBox()->setCurrentIndex(9);
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    }
    // A new plan of the kind on the book (`on`: another program's).
    template <class TPlan>
    std::shared_ptr<TPlan> NewPlan(const Ref<IInterface>& on = nullptr)
    {
        auto plan = std::make_shared<TPlan>();
        plan->SetAccountBook(on ? on : Ref<IInterface>(book));
        plan->InitNew();
        return plan;
    }
    // "单据编号>>" on a plan form: the number a new plan of the kind draws
    // fills the emptied number box.
    template <class TPlan, class TForm>
    void ExpectNumberButtonDrawsTheNextNumber(TForm& form)
    {
        form.NumberBox()->clear();
        QTest::mouseClick(form.NumberButton(), Qt::LeftButton);
        QString next;
        ASSERT_EQ(NewPlan<TPlan>()->GetNewSN(next), S_OK);
        EXPECT_FALSE(next.isEmpty());
        EXPECT_EQ(U(form.NumberBox()->text()), U(next));
    }
    Ref<IInterface> Element(const Ref<IInterface>& found) { return found; }
    Ref<IInterface> Cust(const QUuid& id) { return book->GetCust(id); }
    // The select window as the user answers it: the first row whose caption
    // holds the word typed into the picker.
    static void PickTheRowOfTheWord(const QList<QPair<QString, Ref<IInterface>>>& rows)
    {
        TTindarelProgam::SetElementPicker([rows](const Ref<IProgram>&, const Ref<IInterface>&, const QString& word,
                                                 const Ref<IInterfaceList>&, bool, Ref<IInterfaceList>& elements) -> HResult {
            elements = std::make_shared<TInterfaceList>();
            for (const auto& row : rows)
                if (row.first.contains(word)) {
                    elements->Add(row.second);
                    break;
                }
            return elements->Count() > 0 ? S_OK : S_FALSE;
        });
    }
    Ref<IInterface> LinkMan(const QUuid& id) { return book->GetLinkMan(id); }
    Ref<IInterface> SalePlace(const QUuid& id) { return book->GetSalePlace(id); }

    int numbers = 0;
};
