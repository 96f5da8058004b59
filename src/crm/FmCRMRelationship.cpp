/*
 * Edits a customer's relationship plan through a working copy held by the base template. ReadPlan
 * fills the boxes from the plan and then refreshes the copy; CheckFields judges the boxes, and
 * WritePlan moves them into the copy's record. The base's WriteToElement calls WritePlan between
 * storing the number and date and storing the remarks, then copies the result into the real plan.
 * Until that last step the plan itself is untouched.
 */
#include "crm/FmCRMRelationship.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "crm/CRMRelationshipElement.h"
#include "crm/CrmFormParts.h"
#include "crm/CrmLinks.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/OrganInterfaces.h"
#include "product/TavRegisterFolders.h"

const QUuid TFmCRMRelationship::FormIID{QStringLiteral("{A6FA6072-5C9E-4074-BDB1-BD5C14ABBC68}")};
// The plan stores these texts, not their positions, and ReadPlan finds them again by exact match.
// Reordering is harmless, but rewording one leaves plans saved with the old text without a choice.
const QStringList TFmCRMRelationship::Scales{QStringLiteral("个体企业"), QStringLiteral("中小型企业"), QStringLiteral("大中型企业")};
const QStringList TFmCRMRelationship::Trades{QStringLiteral("公路"),     QStringLiteral("铁路"),     QStringLiteral("矿山"),
                                             QStringLiteral("油田"),     QStringLiteral("港湾"),     QStringLiteral("水利水电"),
                                             QStringLiteral("城市建设"), QStringLiteral("工程分包"), QStringLiteral("农业林业"),
                                             QStringLiteral("其他")};


TFmCRMRelationship::TFmCRMRelationship(QWidget* parent)
    : TFmCRMPlanOf(parent, QStringLiteral("客户关系维护"), QStringLiteral("保存后,继续新增客户关系维护"), "TFmCRMRelationship")
{
    setObjectName(QStringLiteral("FmCRMRelationship"));
    resize(660, 453);
    BuildNumberRow(QStringLiteral("日期"));
    QGridLayout* grid = Grid();
    cust_ = NewElementEdit("ECustElement");
    salePlace_ = NewElementEdit("ESalePlaceElement");
    business_ = NewElementEdit("EBusinessElement");
    credit_ = NewElementEdit("ECreditElement");
    service_ = NewElementEdit("EServiceElement");
    scale_ = new QComboBox(this);
    scale_->setObjectName(QStringLiteral("EScale"));
    scale_->addItems(Scales);
    trade_ = new QComboBox(this);
    trade_->setObjectName(QStringLiteral("ETrade"));
    trade_->addItems(Trades);
    businessDesc_ = new QPlainTextEdit(this);
    businessDesc_->setObjectName(QStringLiteral("EBusinessDesc"));
    businessDesc_->setFixedHeight(60);
    // Declared in the base template, which reads and writes it without a null check, so the
    // constructor has to create it before a plan is read or written.
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("EComments"));
    comments_->setFixedHeight(50);
    mayBlank_ = new QCheckBox(QStringLiteral("忽略代表为空的警告"), this);
    mayBlank_->setObjectName(QStringLiteral("EMayBlank"));
    // A caption button opens the selection of its edit. The edit is the receiver of the
    // connection, so it must exist before this is called.
    auto button = [this](const QString& caption, TElementEdit* edit) {
        auto* b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, edit, &TElementEdit::SelectElement);
        return b;
    };
    auto* heading = new QLabel(QStringLiteral("我方业务归口："), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    grid->addWidget(button(QStringLiteral("客户名称..."), cust_), 1, 0);
    grid->addWidget(cust_, 1, 1, 1, 3);
    CrmGridRow(grid, 2, {new QLabel(QStringLiteral("规模"), this), scale_, new QLabel(QStringLiteral("行业"), this), trade_});
    grid->addWidget(new QLabel(QStringLiteral("客户经营业务描述"), this), 3, 0);
    grid->addWidget(businessDesc_, 3, 1, 1, 3);
    grid->addWidget(heading, 4, 0, 1, 4);
    CrmGridRow(grid, 5, {button(QStringLiteral("归口网点..."), salePlace_), salePlace_, button(QStringLiteral("业务代表..."), business_), business_});
    CrmGridRow(grid, 6, {button(QStringLiteral("信用代表..."), credit_), credit_, button(QStringLiteral("客服代表..."), service_), service_});
    grid->addWidget(comments_, 7, 0, 1, 4);
    grid->addWidget(mayBlank_, 8, 0, 1, 4);
    BuildButtonRow();
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFmCRMRelationship::~TFmCRMRelationship() = default;

TElementEdit* TFmCRMRelationship::NewElementEdit(const char* name)
{
    auto* edit = new TElementEdit(this);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

void TFmCRMRelationship::ReadPlan(TCRMRelationshipElement& plan)
{
    const auto& r = plan.Record();
    auto book = plan.GetAccountBook();
    ReadDocument(plan);
    // indexOf gives -1 for an empty or unlisted text, which clears the first item that addItems
    // had made current. CheckFields then demands a choice instead of quietly accepting 个体企业.
    scale_->setCurrentIndex(Scales.indexOf(r.Scale));
    trade_->setCurrentIndex(Trades.indexOf(r.WhatTrade));
    businessDesc_->setPlainText(r.BusinessDesc);
    CrmBindEdit<ISalePlaceElement>(salePlace_, book, TavRegisters::SalePlaces, plan.GetSalePlace());
    // ReadPlanEdits blocks the signals of the customer's edit at this point; this form connects no
    // follow-up to a pick, so it binds directly.
    CrmBindEdit<ICustElement>(cust_, book, TavRegisters::Customers, plan.GetCust());
    CrmBindEdit<ILinkManElement>(business_, book, TavRegisters::LinkMen, plan.GetBusinessRep());
    CrmBindEdit<ILinkManElement>(credit_, book, TavRegisters::LinkMen, plan.GetCreditRep());
    CrmBindEdit<ILinkManElement>(service_, book, TavRegisters::LinkMen, plan.GetServiceRep());
    // Representatives kept by name only (none in the register) keep the name.
    if (!business_->HasElement())
        business_->setText(r.Business_Name);
    if (!credit_->HasElement())
        credit_->setText(r.Credit_Name);
    if (!service_->HasElement())
        service_->setText(r.Service_Name);
    // The copy brings along the plan's fields that have no box, so writing back does not lose
    // them. It comes last: if a step above throws, the boxes may be half filled but the working
    // copy is still the former one.
    work_->CopyFrom(plan);
}

// Each representative is stored as both IID and shown text, which lets one known by name only come
// back through ReadPlan with the name intact. Only the working copy changes here.
void TFmCRMRelationship::WritePlan()
{
    auto& r = work_->Record();
    r.Cust_IID = cust_->GetElementIID();
    r.SalePlace_IID = salePlace_->GetElementIID();
    r.Scale = scale_->currentIndex() >= 0 ? scale_->currentText() : QString();
    r.WhatTrade = trade_->currentIndex() >= 0 ? trade_->currentText() : QString();
    r.BusinessDesc = businessDesc_->toPlainText();
    r.Business_IID = business_->GetElementIID();
    r.Business_Name = business_->text();
    r.Credit_IID = credit_->GetElementIID();
    r.Credit_Name = credit_->text();
    r.Service_IID = service_->GetElementIID();
    r.Service_Name = service_->text();
}

// Hides the template's non-virtual DerivedModal, so it takes effect for calls made through this
// class, not through a pointer to the base. The customer's edit stays disabled afterwards; the
// form is not meant to be reused for a free choice.
int TFmCRMRelationship::DerivedModal()
{
    cust_->setEnabled(false);
    return EditAnswer::Of(RunModal(false));
}

bool TFmCRMRelationship::CheckFields()
{
    if (!CheckNumberPlaceAndCust(salePlace_, cust_))
        return false;
    // Needs a chosen customer, hence its place after the check above. The IID comes from the edit
    // because the working copy's record receives it only in WritePlan.
    if (work_->HasOtherPlanOfCust(cust_->GetElementIID()))
        return Fail(cust_, QStringLiteral("%1 已建立相关客户关系记录").arg(cust_->text()),
                    QStringLiteral("\r\n\r\n提示:不能重复建立同一客户的相关记录"));
    if (scale_->currentIndex() < 0)
        return Fail(scale_, QStringLiteral("规模不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
    if (!CheckTrade(trade_))
        return false;
    if (businessDesc_->toPlainText().trimmed().isEmpty())
        return Fail(businessDesc_, QStringLiteral("业务描述不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
    // The tick skips just the three representatives; everything above is still required. A
    // representative with a name but no element, as ReadPlan may leave it, fails HasElement below,
    // so such a plan passes only with the tick or after a real pick.
    if (mayBlank_->isChecked())
        return true;
    if (!business_->HasElement())
        return Fail(business_, CrmPickTitle(QStringLiteral("业务代表")), CrmRequiredHint());
    if (!credit_->HasElement())
        return Fail(credit_, CrmPickTitle(QStringLiteral("信管代表")), CrmRequiredHint());
    if (!service_->HasElement())
        return Fail(service_, CrmPickTitle(QStringLiteral("客服代表")), CrmRequiredHint());
    return true;
}

#include "moc_FmCRMRelationship.cpp"
