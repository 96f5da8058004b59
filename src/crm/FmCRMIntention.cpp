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
const QStringList TFmCRMIntention::Sources{QStringLiteral("上门"), QStringLiteral("朋友介绍"), QStringLiteral("广告")};


TFmCRMIntention::TFmCRMIntention(QWidget* parent)
    : TProviderForm(parent, QStringLiteral("业务机会"), QStringLiteral("保存后,继续新增业务机会"))
{
    setObjectName(QStringLiteral("FmCRMIntention"));
    work_ = std::make_shared<TCRMIntentionElement>();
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
    connect(pickLinkMan, &QPushButton::clicked, this, [this] {
        try {
            PickLinkMan();
        } catch (...) {
            LogCaughtException(lcCrm(), "TFmCRMIntention::PickLinkMan");
        }
    });
    CrmOnCustomerPicked(this, cust_, [this] { CustomerPicked(); }, "TFmCRMIntention::CustomerPicked");
    auto* heading = new QLabel(QStringLiteral("意向描述"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    grid->addWidget(pickPlace, 1, 0);
    grid->addWidget(salePlace_, 1, 1);
    grid->addWidget(pickCust, 1, 2);
    grid->addWidget(cust_, 1, 3);
    grid->addWidget(pickLinkMan, 2, 0);
    grid->addWidget(linkMan_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("电话"), this), 2, 2);
    grid->addWidget(phone_, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("所属行业"), this), 3, 0);
    grid->addWidget(trade_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("客户来源"), this), 3, 2);
    grid->addWidget(source_, 3, 3);
    grid->addWidget(pickEmployee, 4, 0);
    grid->addWidget(employee_, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("意向金额"), this), 4, 2);
    grid->addWidget(amount_, 4, 3);
    grid->addWidget(heading, 5, 0);
    grid->addWidget(intention_, 5, 1, 1, 3);
    grid->addWidget(comments_, 6, 0, 1, 4);
    BuildButtonRow();
    CrmCentre(*this);
}

TFmCRMIntention::~TFmCRMIntention() = default;

HResult TFmCRMIntention::ReadFromElement(const Ref<IInterface>& element)
{
    try {
        auto plan = std::dynamic_pointer_cast<TCRMIntentionElement>(element);
        if (!plan)
            return E_FAIL;
        const auto& r = plan->Record();
        auto book = plan->GetAccountBook();
        NumberBox()->setText(plan->GetSN());
        DateBox()->setDate(plan->GetVrDate().date());
        comments_->setPlainText(plan->GetComments());
        amount_->SetValue(r.InTentionAmount);
        intention_->setPlainText(r.InTentionTxt);
        source_->setCurrentIndex(qMax(0, Sources.indexOf(r.InTentionSource)));
        phone_->setText(r.Cust_LinkMan_Phone);
        linkMan_->setText(r.Cust_LinkMan);
        CrmBindEdit<ISalePlaceElement>(salePlace_, book, TavRegisters::SalePlaces, plan->GetSalePlace());
        {
            const QSignalBlocker quiet(cust_);
            CrmBindEdit<ICustElement>(cust_, book, TavRegisters::Customers, plan->Customer());
        }
        CrmBindEdit<ILinkManElement>(employee_, book, TavRegisters::LinkMen, plan->GetEmployee());
        if (!employee_->HasElement())
            employee_->setText(r.EmployeeName);
        trade_->setCurrentIndex(TFmCRMRelationship::Trades.indexOf(r.WhatTrade));
        work_->CopyFrom(*plan);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcCrm(), "TFmCRMIntention::ReadFromElement");
        return E_FAIL;
    }
}

HResult TFmCRMIntention::WriteToElement(const Ref<IInterface>& element)
{
    try {
        auto plan = std::dynamic_pointer_cast<TCRMIntentionElement>(element);
        if (!plan)
            return E_FAIL;
        auto& r = work_->Record();
        work_->SetSN(NumberBox()->text().trimmed());
        work_->Prem().VrDate = QDateTime(DateBox()->date(), QTime(0, 0));
        r.Cust_IID = cust_->GetElementIID();
        r.Cust_LinkMan_Phone = phone_->text();
        r.Cust_LinkMan = linkMan_->text();
        r.WhatTrade = trade_->currentIndex() >= 0 ? trade_->currentText() : QString();
        r.SalePlace_IID = salePlace_->GetElementIID();
        r.Employee_IID = employee_->GetElementIID();
        r.EmployeeName = employee_->text();
        r.InTentionAmount = amount_->Value().Rounded(4);
        r.InTentionTxt = intention_->toPlainText();
        r.InTentionSource = source_->currentText();
        work_->Prem().Comments = comments_->toPlainText();
        plan->CopyFrom(*work_);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcCrm(), "TFmCRMIntention::WriteToElement");
        return E_FAIL;
    }
}

void TFmCRMIntention::CustomerPicked()
{
    auto cust = query<ICustElement>(cust_->Element());
    if (!cust)
        return;
    phone_->setText(cust->GetPhone());
    linkMan_->setText(cust->GetSpokesmanName());
    Ref<IInterface> found;
    auto plan = cust->GetCRMRelationship(found) == S_OK ? query<ICRMRelationshipElement>(found) : nullptr;
    if (!plan)
        return;
    auto book = work_->GetAccountBook();
    if (!salePlace_->HasElement())
        CrmBindEdit<ISalePlaceElement>(salePlace_, book, TavRegisters::SalePlaces, plan->GetSalePlace());
    CrmBindEdit<ILinkManElement>(employee_, book, TavRegisters::LinkMen, plan->GetBusinessRep());
}

void TFmCRMIntention::PickLinkMan()
{
    if (auto person = CrmPickCustLinkMan(query<ICustElement>(cust_->Element()))) {
        linkMan_->setText(person->GetLinkName());
        phone_->setText(person->GetMobile());
    }
}

bool TFmCRMIntention::CheckFields()
{
    if (!CrmCheckNumberAndPlace(*this, salePlace_, *work_))
        return false;
    if (!cust_->HasElement())
        return Fail(cust_, CrmPickTitle(QStringLiteral("客户")), CrmRequiredHint());
    if (trade_->currentIndex() < 0)
        return Fail(trade_, QStringLiteral("行业不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
    return true;
}

void TFmCRMIntention::ProposeNumber()
{
    ProposeNumberInto(NumberBox(), work_.get(), "TFmCRMIntention::ProposeNumber");
}

void TFmCRMIntention::ShowHoldMenu()
{
    ShowHoldMenuUnder(HoldButton(), work_.get());
}
