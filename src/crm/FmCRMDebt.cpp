/*
 * Edits a debt plan through a working copy. ReadPlan copies the plan into work_ and fills the
 * boxes, WritePlan carries the boxes back into work_, and the shared plan form supplies the number
 * row, the buttons and the handling of place, customer and representative. Picking a customer runs
 * CustomerPicked, which fills further boxes but writes nothing to the record.
 */
#include "crm/FmCRMDebt.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "crm/CRMDebtElement.h"
#include "crm/CrmFormParts.h"
#include "crm/CrmLinks.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "crm/FmCRMRelationship.h"
#include "grid/MoneyEdit.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/OrganInterfaces.h"
#include "product/TavRegisterFolders.h"

const QUuid TFmCRMDebt::FormIID{QStringLiteral("{A6FA6072-5C9E-4074-BDB1-BD5C14ABBC68}")};

TFmCRMDebt::TFmCRMDebt(QWidget* parent)
    : TFmCRMPlanOf(parent, QStringLiteral("客户债权"), QStringLiteral("保存后,继续新增客户债权"), "TFmCRMDebt")
{
    setObjectName(QStringLiteral("FmCRMDebt"));
    // Must come before NumberButton and the grid rows below, which build on what it sets up.
    BuildNumberRow(QStringLiteral("日期"));
    NumberButton()->setObjectName(QStringLiteral("LSN"));
    NumberButton()->setFlat(true);
    QGridLayout* grid = Grid();
    salePlace_ = CrmElementEdit(this, "ESalePlaceElement");
    cust_ = CrmElementEdit(this, "ECustElement");
    employee_ = CrmElementEdit(this, "EEmployeeElement");
    credit_ = CrmElementEdit(this, "ECreditEmployeeElement");
    linkMan_ = CrmLineEdit(this, "ECust_LinkMan");
    phone_ = CrmLineEdit(this, "ECust_Phone");
    trade_ = CrmTradeBox(this);
    amount_ = NewTenThousandBox(this, QStringLiteral("EDebtAmount"));
    debt_ = CrmMemo(this, "EDebtTxt", 60);
    comments_ = CrmMemo(this, "EComments", 50);
    auto* pickPlace = CrmPickButton(this, QStringLiteral("销售网点..."), "SpeedButton3", salePlace_);
    auto* pickCust = CrmPickButton(this, QStringLiteral("客户名称..."), "SpeedButton2", cust_);
    auto* pickEmployee = CrmPickButton(this, QStringLiteral("业务代表"), "LOrganElement", employee_);
    auto* pickCredit = CrmPickButton(this, QStringLiteral("信管代表"), "SpeedButton1", credit_);
    CrmOnCustomerPicked(this, cust_, [this] { CustomerPicked(); });
    CrmGridRow(grid, 1, {pickPlace, salePlace_, pickCust, cust_});
    CrmGridRow(grid, 2, {new QLabel(QStringLiteral("联系人"), this), linkMan_, new QLabel(QStringLiteral("电话"), this), phone_});
    CrmGridRow(grid, 3, {new QLabel(QStringLiteral("所属行业"), this), trade_, new QLabel(QStringLiteral("债权金额"), this), amount_});
    CrmGridRow(grid, 4, {pickEmployee, employee_, pickCredit, credit_});
    grid->addWidget(new QLabel(QStringLiteral("债权描述"), this), 5, 0);
    grid->addWidget(debt_, 5, 1, 1, 3);
    grid->addWidget(comments_, 6, 0, 1, 4);
    BuildButtonRow();
    CrmCentre(*this);
}

TFmCRMDebt::~TFmCRMDebt() = default;

void TFmCRMDebt::ReadPlan(TCRMDebtElement& plan)
{
    const auto& r = plan.Record();
    auto book = plan.GetAccountBook();
    // The copy comes first because the boxes are later written to work_ and not to the plan passed
    // in.
    work_->CopyFrom(plan);
    ReadDocument(plan);
    amount_->SetValue(r.DebtAmount);
    debt_->setPlainText(r.DebtTxt);
    phone_->setText(r.Cust_LinkMan_Phone);
    linkMan_->setText(r.Cust_LinkMan);
    ReadPlanEdits(plan, salePlace_, cust_, employee_);
    CrmBindEdit<ILinkManElement>(credit_, book, TavRegisters::LinkMen, plan.GetCreditEmployee());
    // When the stored credit representative cannot be bound, the saved name is shown instead, so
    // WritePlan still finds it in the box.
    if (!credit_->HasElement())
        credit_->setText(r.CreditEmployeeName);
    // A trade missing from the list gives index -1, which leaves the box without a choice.
    trade_->setCurrentIndex(TFmCRMRelationship::Trades.indexOf(r.WhatTrade));
}

void TFmCRMDebt::WritePlan()
{
    WritePlanEdits(salePlace_, cust_, employee_, trade_);
    auto& r = work_->Record();
    r.Cust_LinkMan_Phone = phone_->text();
    r.Cust_LinkMan = linkMan_->text();
    r.CreditEmployee_IID = credit_->GetElementIID();
    r.CreditEmployeeName = credit_->text();
    r.DebtAmount = amount_->Value().Rounded(4);
    r.DebtTxt = debt_->toPlainText();
}

void TFmCRMDebt::CustomerPicked()
{
    auto cust = query<ICustElement>(cust_->Element());
    if (!cust)
        return;
    // Phone and contact person are overwritten even when something was typed before. The credit
    // representative below changes only if a relationship plan is found for the customer.
    phone_->setText(cust->GetPhone());
    linkMan_->setText(cust->GetSpokesman());
    if (auto plan = TakeRelationshipOf(cust, salePlace_, employee_, trade_))
        CrmBindEdit<ILinkManElement>(credit_, work_->GetAccountBook(), TavRegisters::LinkMen, plan->GetCreditRep());
}

bool TFmCRMDebt::CheckFields()
{
    // The trade is examined only after number, place and customer have passed.
    return CheckNumberPlaceAndCust(salePlace_, cust_) && CheckTrade(trade_);
}

#include "moc_FmCRMDebt.cpp"
