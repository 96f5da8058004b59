/*
 * Fills, checks and reads back the edit form of a plan that follows a sold host. ReadPlan puts a
 * plan into the working copy work_ and into the boxes, CheckFields tests the boxes, and WritePlan
 * returns them to work_. CheckHost serves both the saving of a new plan and the verify button, and
 * on success it also stores the host's IID in work_. The modal entry points set editing_ before
 * the form runs, and it decides whether saving checks the host at all. A customer chosen by hand
 * or found by TakeSaleOf goes through CustomerPicked, which refills the customer page.
 */
#include "crm/FmCRMHostCheck.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "core/Program.h"
#include "crm/CRMHostCheckElement.h"
#include "crm/CrmFormParts.h"
#include "crm/CrmLinks.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "crm/FmCRMRelationship.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostLookupBoxes.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/HostInterfaces.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavRegisterFolders.h"
#include "product/TavVoucherKinds.h"
#include "sales/AgreementFacts.h"

const QUuid TFmCRMHostCheck::FormIID{QStringLiteral("{58ED6C3D-DA40-40E0-B47E-E79A6242A27E}")};

TFmCRMHostCheck::TFmCRMHostCheck(QWidget* parent)
    : TFmCRMPlanOf(parent, QStringLiteral("主机点检计划"), QStringLiteral("保存后,继续新增点检计划"), "TFmCRMHostCheck")
{
    setObjectName(QStringLiteral("FmCRMHostCheck"));
    BuildNumberRow(QStringLiteral("交车日期"));
    NumberButton()->setObjectName(QStringLiteral("lSn"));
    NumberButton()->setFlat(true);
    AcSetSn = new QAction(QStringLiteral("单据编号>>"), this);
    AcSetSn->setObjectName(QStringLiteral("AcSetSn"));
    // ProposeNumber triggers this same action, so the number is worked out in one place whichever
    // way it is asked for.
    connect(AcSetSn, &QAction::triggered, this,
            [this] { ProposeNumberInto(NumberBox(), work_.get()); });
    // The account book is asked for at each call and not captured here, because ReadPlan refills
    // work_ after the constructor has run.
    BuildHostBoxes(1, [this] { return query<ITavAccountBookElement>(work_->GetAccountBook()); });
    QGridLayout* grid = Grid();
    salePlace_ = CrmElementEdit(this, "ESalePlaceElement");
    cust_ = CrmElementEdit(this, "ECustElement");
    employee_ = CrmElementEdit(this, "EEmployeeeElement");
    trade_ = CrmTradeBox(this);
    // Each page has its own address and phone boxes, but both pairs stand for the same two fields
    // of the record. Only the person in charge belongs to one page alone.
    custType_ = new QStackedWidget(this);
    custType_->setObjectName(QStringLiteral("ECust_Type"));
    auto* person = new QWidget(custType_);
    person->setObjectName(QStringLiteral("Default"));
    address1_ = CrmLineEdit(person, "ECust_Address1");
    phone1_ = CrmLineEdit(person, "ECust_Phone1");
    auto* personGrid = new QGridLayout(person);
    personGrid->addWidget(new QLabel(QStringLiteral("地址"), person), 0, 0);
    personGrid->addWidget(address1_, 0, 1);
    personGrid->addWidget(new QLabel(QStringLiteral("电话"), person), 1, 0);
    personGrid->addWidget(phone1_, 1, 1);
    auto* firm = new QWidget(custType_);
    firm->setObjectName(QStringLiteral("Ent"));
    linkMan_ = CrmLineEdit(firm, "ELinkManName");
    address2_ = CrmLineEdit(firm, "ECust_Address2");
    phone2_ = CrmLineEdit(firm, "ECust_Phone2");
    auto* firmGrid = new QGridLayout(firm);
    firmGrid->addWidget(new QLabel(QStringLiteral("负责人"), firm), 0, 0);
    firmGrid->addWidget(linkMan_, 0, 1);
    firmGrid->addWidget(new QLabel(QStringLiteral("地址"), firm), 1, 0);
    firmGrid->addWidget(address2_, 1, 1);
    firmGrid->addWidget(new QLabel(QStringLiteral("电话"), firm), 2, 0);
    firmGrid->addWidget(phone2_, 2, 1);
    // The order of these two calls is part of the data: the page index, 0 for the person and 1 for
    // the enterprise, is what WritePlan saves as the customer type and ReadPlan shows again.
    custType_->addWidget(person);
    custType_->addWidget(firm);
    comments_ = CrmMemo(this, "EComments", 50);
    auto* pickPlace = CrmPickButton(this, QStringLiteral("销售网点..."), "BSalePlace", salePlace_);
    auto* pickCust = CrmPickButton(this, QStringLiteral("客户名称..."), "BCust", cust_);
    auto* pickEmployee = CrmPickButton(this, QStringLiteral("客服代表"), "LOrganElement", employee_);
    CrmOnCustomerPicked(this, cust_, [this] { CustomerPicked(); });
    grid->addWidget(new QLabel(QStringLiteral("使用行业"), this), 3, 0);
    grid->addWidget(trade_, 3, 1);
    CrmGridRow(grid, 4, {pickPlace, salePlace_, pickCust, cust_});
    grid->addWidget(pickEmployee, 5, 0);
    grid->addWidget(employee_, 5, 1);
    grid->addWidget(custType_, 6, 0, 1, 4);
    grid->addWidget(comments_, 7, 0, 1, 4);
    BuildButtonRow();
    CrmCentre(*this);
}

TFmCRMHostCheck::~TFmCRMHostCheck() = default;

int TFmCRMHostCheck::CustPage() const
{
    return custType_->currentIndex();
}

void TFmCRMHostCheck::ShowCustPage(int page)
{
    // Any value other than 1 falls back to the person page, so an unexpected customer type still
    // shows a valid page.
    custType_->setCurrentIndex(page == 1 ? 1 : 0);
}

void TFmCRMHostCheck::ReadPlan(TCRMHostCheckElement& plan)
{
    if (plan.GetIID().isNull()) {
        // The date and the hold flags are read before InitNew sets the plan up afresh, and are
        // applied after it. Reading them later would give the values of the fresh plan.
        const QDateTime kept = plan.GetVrDate();
        const quint32 flags = plan.GetHoldMenuOP().LoadHoldFlags();
        plan.InitNew();
        if (HoldFlag::IsSet(flags, TCRMHostCheckElement::AutoNumber)) {
            // A real number of the kind, never a placeholder text.
            QString serial;
            // The number is set only on S_OK; after any other result the plan keeps whatever
            // InitNew left there.
            if (plan.GetNewSN(serial) == S_OK)
                plan.SetSN(serial);
        }
        if (HoldFlag::IsSet(flags, TCRMHostCheckElement::KeepDate))
            plan.Prem().VrDate = kept;
    }
    const auto& r = plan.Record();
    // Copied after the preparation above, so that the working copy also holds the new number and
    // the kept date.
    work_->CopyFrom(plan);
    ReadDocument(plan);
    auto model = plan.GetHostModel();
    // The list is filled before a row is chosen in it. A plan without a model passes the null IID
    // to both calls.
    FillRegisterBoxes(plan.GetAccountBook(), {{ModelBox(), HostChoice::Models, model ? model->GetIID() : QUuid()}});
    ChooseRowIID(ModelBox(), model ? model->GetIID() : QUuid());
    SerialBox()->setText(plan.GetHost() ? plan.GetHostNo() : QString());
    ReadPlanEdits(plan, salePlace_, cust_, employee_);
    // The position in Trades serves as the row of the box, so both must keep the same order. A
    // trade that is not in the list gives -1, which leaves a QComboBox with nothing selected.
    trade_->setCurrentIndex(TFmCRMRelationship::Trades.indexOf(r.WhatTrade));
    ShowCustPage(plan.GetCustType());
    // Both pages are filled whichever one is shown, so a later switch of page does not reveal
    // texts of an earlier plan.
    phone1_->setText(r.Cust_LinkMan_Phone);
    address1_->setText(r.Cust_Address);
    linkMan_->setText(r.Cust_Linkman);
    phone2_->setText(r.Cust_LinkMan_Phone);
    address2_->setText(r.Cust_Address);
}

void TFmCRMHostCheck::WritePlan()
{
    WritePlanEdits(salePlace_, cust_, employee_, trade_);
    auto& r = work_->Record();
    work_->SetCustType(CustPage());
    // Only the visible page is read, since the other one may hold older texts for the same fields.
    // On the person page Cust_Linkman is not written and keeps its value in work_.
    if (CustPage() == 0) {
        r.Cust_Address = address1_->text();
        r.Cust_LinkMan_Phone = phone1_->text();
    } else {
        r.Cust_Address = address2_->text();
        r.Cust_LinkMan_Phone = phone2_->text();
        r.Cust_Linkman = linkMan_->text();
    }
}

int TFmCRMHostCheck::EditModal()
{
    // With editing_ set, CheckFields leaves out CheckHost, which would refuse the plan's own host
    // for already having a plan. The boxes are locked because a changed host would then go
    // unchecked.
    editing_ = true;
    for (QWidget* box : std::initializer_list<QWidget*>{ModelBox(), ModelButton(), SerialBox(), SerialLabel(), NumberBox(),
                                                        NumberButton(), VerifyButton()})
        box->setEnabled(false);
    ContinueBox()->setVisible(false);
    OkButton()->setText(QStringLiteral("修改"));
    return RunModal(false);
}

int TFmCRMHostCheck::NewModal()
{
    editing_ = false;
    return RunModal(true);
}

int TFmCRMHostCheck::DerivedModal()
{
    editing_ = false;
    // Unlike the other two entry points, this one passes the dialog's result through
    // EditAnswer::Of, so callers must not compare it with the plain result of RunModal.
    return EditAnswer::Of(RunModal(false));
}

void TFmCRMHostCheck::CustomerPicked()
{
    auto cust = query<ICustElement>(cust_->Element());
    if (!cust)
        return;
    // The trade changes only when a relationship plan is found; otherwise the present choice
    // stays. The customer's own data below is filled in either case.
    if (auto plan = TakeRelationshipOf(cust, salePlace_, employee_))
        trade_->setCurrentIndex(TFmCRMRelationship::Trades.indexOf(plan->GetWhatTrade()));
    ShowCustPage(cust->GetCustType());
    phone1_->setText(cust->GetPhone());
    address1_->setText(cust->GetAddress());
    linkMan_->setText(cust->GetSpokesman());
    phone2_->setText(cust->GetPhone());
    address2_->setText(cust->GetAddress());
}

void TFmCRMHostCheck::TakeSaleOf(const Ref<IHostElement>& host)
{
    GuardedRun(lcCrm(), [&] {
        // A delivered host: its delivery note, else its customer agreement,
        // tells the sale place and the customer the form does not have yet.
        Ref<IInterface> place, cust;
        // The delivery note comes first and gives the elements themselves. The agreement is read
        // only when there is no such note.
        if (auto note = query<IHostToCustElement>(host->GetDocument(TavKinds::HostToCust))) {
            place = note->GetSalePlace();
            cust = note->GetCust();
        } else if (const TAgreementFacts facts = TAgreementFacts::Read(host->GetCustAgreement(), QDateTime()); facts.Exists) {
            // The agreement gives only IIDs, so they are looked up in the account book. Without a
            // book, or with a null IID, the element stays null and its box is left alone.
            auto tav = query<ITavAccountBookElement>(work_->GetAccountBook());
            place = tav && !facts.SalePlaceIID.isNull() ? tav->GetSalePlace(facts.SalePlaceIID) : nullptr;
            cust = tav && !facts.CustIID.isNull() ? tav->GetCust(facts.CustIID) : nullptr;
        }
        auto book = work_->GetAccountBook();
        // The sale place is bound before the customer, because CustomerPicked may take one from
        // the relationship plan, and the place of the actual sale should already be there.
        if (!salePlace_->HasElement() && place)
            CrmBindEdit<ISalePlaceElement>(salePlace_, book, TavRegisters::SalePlaces, place);
        if (!cust_->HasElement() && cust) {
            CrmBindEdit<ICustElement>(cust_, book, TavRegisters::Customers, cust);
            // Binding alone does not fill the customer page here, so the step that follows a
            // choice by hand is run explicitly.
            CustomerPicked();
        }
    });
}

Ref<IHostElement> TFmCRMHostCheck::CheckHost()
{
    auto host = HostLookup().Find(THostLookupBoxes::RequiredTexts());
    if (!host)
        return nullptr;
    const QString model = ModelBox()->currentText();
    const QString serial = SerialBox()->text().trimmed();
    // The plan follows a host after its sale: a host still in stock (no
    // live delivery note nor customer agreement) has nobody to check it for.
    if (!host->HasDocument(TavKinds::HostToCust) && !host->HasDocument(TavKinds::HostCustAgreement)) {
        // Both texts go into one arg call, which replaces the markers in a single pass; a model
        // name that itself contains "%2" is therefore not replaced again.
        Fail(SerialBox(), QStringLiteral("数据无效"), QStringLiteral("主机%1 %2 尚未销售,不能建立点检计划。").arg(model, serial));
        return nullptr;
    }
    if (host->HasDocument(TavKinds::CRMHostCheck)) {
        Fail(SerialBox(), QStringLiteral("确认主机信息"), QStringLiteral("%1 %2 已经有点检计划。\r\n\r\n").arg(model, serial));
        return nullptr;
    }
    // Reached only after all the checks have passed, so a refused host does not overwrite the IID
    // already in work_.
    work_->Record().Host_IID = host->GetIID();
    return host;
}

void TFmCRMHostCheck::VerifyHost()
{
    auto host = CheckHost();
    if (!host)
        return;
    // Runs only for a host that passed, and before the message, so the boxes are already filled
    // when the user reads it.
    TakeSaleOf(host);
    if (auto program = GetProgram())
        program->MessageBox(QStringLiteral("该主机信息正确"), windowTitle(), MsgBox::IconInformation);
}

Ref<IInterface> TFmCRMHostCheck::PickModel(const QString& word)
{
    return HostLookup().PickModel(query<ICustElement>(cust_->Element()), word);
}

bool TFmCRMHostCheck::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Enter, Down and Up move on only from a control that Tab reaches.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const auto* widget = qobject_cast<QWidget*>(watched);
        const bool moving = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down || key == Qt::Key_Up;
        // Calling QDialog directly skips the key handling of TProviderForm. For example,
        // Qt::ClickFocus is 2 and Qt::TabFocus is 1, so 2 & 1 is 0 and the key stays with the
        // control; Qt::StrongFocus includes the Tab bit and goes on to the base form.
        if (moving && widget && !(widget->focusPolicy() & Qt::TabFocus))
            return QDialog::eventFilter(watched, event);
    }
    return TProviderForm::eventFilter(watched, event);
}

bool TFmCRMHostCheck::CheckFields()
{
    if (!CheckNumberPlaceAndCust(salePlace_, cust_, editing_))
        return false;
    const QString required = QStringLiteral("提示:在本系统中,该项为必填项");
    // Only the visible page is tested, matching what WritePlan saves; a fault in a hidden box
    // would be impossible for the user to see.
    if (CustPage() == 0) {
        if (phone1_->text().trimmed().isEmpty())
            return Fail(phone1_, QStringLiteral("联系电话不能为空。"), required);
    } else {
        if (linkMan_->text().trimmed().isEmpty())
            return Fail(linkMan_, QStringLiteral("联系人不能为空。"), required);
        if (phone2_->text().trimmed().isEmpty())
            return Fail(phone2_, QStringLiteral("联系电话不能为空。"), required);
    }
    if (trade_->currentText().isEmpty())
        return Fail(trade_, QStringLiteral("行业不能为空。"), required);
    // The host check comes last, after the cheaper tests of the boxes, and it also writes Host_IID
    // into work_, so for a new plan it is more than a test.
    return editing_ || CheckHost() != nullptr;
}

void TFmCRMHostCheck::ProposeNumber()
{
    AcSetSn->trigger();
}

#include "moc_FmCRMHostCheck.cpp"
