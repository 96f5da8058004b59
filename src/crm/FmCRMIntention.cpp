/*
 * Edits a business opportunity: who the customer is, what is wanted, for how much and how the
 * customer came. ReadPlan fills the boxes from a plan and then loads the working copy work_;
 * WritePlan moves the boxes back into that copy. In between, CustomerPicked and PickLinkMan offer
 * the contact person and phone, which remain plain text that the user may change. Only the texts
 * in the boxes count when the plan is written.
 */
#include "crm/FmCRMIntention.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/Program.h"
#include "crm/CRMIntentionElement.h"
#include "crm/CrmFormParts.h"
#include "crm/CrmLinks.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "crm/FmCRMRelationship.h"
#include "grid/MoneyEdit.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/OrganInterfaces.h"
#include "product/TavRegisterFolders.h"

const QUuid TFmCRMIntention::FormIID{QStringLiteral("{A6FA6072-5C9E-4074-BDB1-BD5C14ABBC68}")};
// The text is saved, not the position, so rewording an item means that older plans no longer match
// it in ReadPlan.
const QStringList TFmCRMIntention::Sources{QStringLiteral("上门"), QStringLiteral("朋友介绍"), QStringLiteral("广告")};

TFmCRMIntention::TFmCRMIntention(QWidget* parent)
    : TFmCRMPlanOf(parent, QStringLiteral("业务机会"), QStringLiteral("保存后,继续新增业务机会"), "TFmCRMIntention")
{
    setObjectName(QStringLiteral("FmCRMIntention"));
    BuildNumberRow(QStringLiteral("日期"));
    QGridLayout* grid = Grid();
    salePlace_ = CrmElementEdit(this, "ESalePlaceElement");
    cust_ = CrmElementEdit(this, "ECustElement");
    employee_ = CrmElementEdit(this, "EEmployeeeElement");
    linkMan_ = CrmLineEdit(this, "ECust_LinkMan");
    phone_ = CrmLineEdit(this, "ECust_Phone");
    trade_ = CrmTradeBox(this);
    source_ = new QComboBox(this);
    source_->setObjectName(QStringLiteral("EInTentionSource"));
    source_->addItems(Sources);
    amount_ = NewTenThousandBox(this, QStringLiteral("EInTentionAmount"));
    intention_ = CrmMemo(this, "EInTentionTxt", 60);
    comments_ = CrmMemo(this, "EComments", 50);
    auto* pickPlace = CrmPickButton(this, QStringLiteral("销售网点..."), "BSalePlace", salePlace_);
    auto* pickCust = CrmPickButton(this, QStringLiteral("客户名称..."), "BCust", cust_);
    auto* pickLinkMan = new QPushButton(QStringLiteral("联系人... "), this);
    pickLinkMan->setObjectName(QStringLiteral("BCust_LinkMan"));
    auto* pickEmployee = CrmPickButton(this, QStringLiteral("业务代表"), "LOrganElement", employee_);
    // The contact is not an element edit but two text boxes, so this button gets its own handler
    // instead of CrmPickButton.
    connect(pickLinkMan, &QPushButton::clicked, this, [this] {
        GuardedRun(lcCrm(), [&] { PickLinkMan(); });
    });
    CrmOnCustomerPicked(this, cust_, [this] { CustomerPicked(); });
    auto* heading = new QLabel(QStringLiteral("意向描述"), this);
    // This is a copy of the label's font; the bold setting takes effect only through setFont.
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    CrmGridRow(grid, 1, {pickPlace, salePlace_, pickCust, cust_});
    CrmGridRow(grid, 2, {pickLinkMan, linkMan_, new QLabel(QStringLiteral("电话"), this), phone_});
    CrmGridRow(grid, 3, {new QLabel(QStringLiteral("所属行业"), this), trade_, new QLabel(QStringLiteral("客户来源"), this), source_});
    CrmGridRow(grid, 4, {pickEmployee, employee_, new QLabel(QStringLiteral("意向金额"), this), amount_});
    grid->addWidget(heading, 5, 0);
    grid->addWidget(intention_, 5, 1, 1, 3);
    grid->addWidget(comments_, 6, 0, 1, 4);
    BuildButtonRow();
    CrmCentre(*this);
}

TFmCRMIntention::~TFmCRMIntention() = default;

void TFmCRMIntention::ReadPlan(TCRMIntentionElement& plan)
{
    const auto& r = plan.Record();
    ReadDocument(plan);
    amount_->SetValue(r.InTentionAmount);
    intention_->setPlainText(r.InTentionTxt);
    // indexOf gives -1 for an empty or unknown source, and qMax turns it into 0, so the first item
    // is shown instead of a blank box. "广告" gives 2.
    source_->setCurrentIndex(qMax(0, Sources.indexOf(r.InTentionSource)));
    phone_->setText(r.Cust_LinkMan_Phone);
    linkMan_->setText(r.Cust_LinkMan);
    ReadPlanEdits(plan, salePlace_, cust_, employee_);
    // Here -1 is passed on, unlike for the source: an unknown trade leaves nothing selected, so
    // the user has to choose one.
    trade_->setCurrentIndex(TFmCRMRelationship::Trades.indexOf(r.WhatTrade));
    // The boxes above were filled from plan itself, so the copy can come last. WritePlan needs it,
    // since it writes into work_ and not into plan.
    work_->CopyFrom(plan);
}

void TFmCRMIntention::WritePlan()
{
    WritePlanEdits(salePlace_, cust_, employee_, trade_);
    auto& r = work_->Record();
    r.Cust_LinkMan_Phone = phone_->text();
    r.Cust_LinkMan = linkMan_->text();
    // Four decimals are kept, so 1.23456 is stored as 1.2346.
    r.InTentionAmount = amount_->Value().Rounded(4);
    r.InTentionTxt = intention_->toPlainText();
    r.InTentionSource = source_->currentText();
}

void TFmCRMIntention::CustomerPicked()
{
    auto cust = query<ICustElement>(cust_->Element());
    if (!cust)
        return;
    // Both boxes are overwritten, even if a contact was picked or typed before, because that
    // contact belonged to the former customer.
    phone_->setText(cust->GetPhone());
    linkMan_->setText(cust->GetSpokesmanName());
    // This form hands over the trade box as well, so no separate step for the trade follows.
    TakeRelationshipOf(cust, salePlace_, employee_, trade_);
}

void TFmCRMIntention::PickLinkMan()
{
    // When no person comes back, both boxes stay as they are. Otherwise name and phone change
    // together, so they belong to the same person.
    if (auto person = CrmPickCustLinkMan(query<ICustElement>(cust_->Element()))) {
        linkMan_->setText(person->GetLinkName());
        phone_->setText(person->GetMobile());
    }
}

bool TFmCRMIntention::CheckFields()
{
    // The trade is looked at only once number, place and customer have passed, so the user meets
    // one complaint at a time.
    return CheckNumberPlaceAndCust(salePlace_, cust_) && CheckTrade(trade_);
}

#include "moc_FmCRMIntention.cpp"
