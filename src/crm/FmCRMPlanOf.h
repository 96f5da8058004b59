// What the edit forms of the CRM plans share over the provider form: the
// working copy of the plan (`TPlan`) the form edits, its edit interface
// (`TForm`, the form itself), the modal runs, the reading and writing of a
// plan with a throw logged and answered as a failure, the number, date and
// remarks of the document, and the number button and the hold menu on the
// working copy. A form reads and writes only its own fields (`ReadPlan`,
// `WritePlan`).
#pragma once

#include <QByteArray>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "crm/CrmLinks.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/ProviderForm.h"
#include "hosts/ProviderFormBoxes.h"
#include "hosts/ProviderFormIntf.h"
#include "platform/CaughtException.h"
#include "product/HostInterfaces.h"
#include "product/OrganInterfaces.h"
#include "product/TavRegisterFolders.h"

template <class TForm, class TPlan>
class TFmCRMPlanOf : public TProviderForm {
public:
    Ref<IEditUI> EditUI() { return std::make_shared<TProviderFormIntf2<TForm>>(static_cast<TForm*>(this)); }

    HResult ReadFromElement(const Ref<IInterface>& element)
    {
        return Guarded(lcCrm(), Place("ReadFromElement"), E_FAIL, [&]() -> HResult {
            auto plan = std::dynamic_pointer_cast<TPlan>(element);
            if (!plan)
                return E_FAIL;
            ReadPlan(*plan);
            return S_OK;
        });
    }
    // The number, date, remarks and the form's fields into the working
    // copy, then the copy into the plan.
    HResult WriteToElement(const Ref<IInterface>& element)
    {
        return Guarded(lcCrm(), Place("WriteToElement"), E_FAIL, [&]() -> HResult {
            auto plan = std::dynamic_pointer_cast<TPlan>(element);
            if (!plan)
                return E_FAIL;
            work_->SetSN(NumberBox()->text().trimmed());
            work_->Prem().VrDate = QDateTime(DateBox()->date(), QTime(0, 0));
            WritePlan();
            work_->Prem().Comments = comments_->toPlainText();
            plan->CopyFrom(*work_);
            return S_OK;
        });
    }
    int EditModal() { return RunModal(false); }
    int NewModal() { return RunModal(true); }
    int DerivedModal() { return EditAnswer::Of(RunModal(false)); }

protected:
    // `name` names the form in the log.
    TFmCRMPlanOf(QWidget* parent, const QString& caption, const QString& continueText, const char* name)
        : TProviderForm(parent, caption, continueText),
          work_(std::make_shared<TPlan>()),
          name_(name)
    {
    }

    // The plan's own fields into the form (the working copy takes the plan there).
    virtual void ReadPlan(TPlan& plan) = 0;
    // The form's own fields into the working copy.
    virtual void WritePlan() = 0;
    // The plan's number, date and remarks into their boxes.
    void ReadDocument(TPlan& plan)
    {
        NumberBox()->setText(plan.GetSN());
        DateBox()->setDate(plan.GetVrDate().date());
        comments_->setPlainText(plan.GetComments());
    }
    // The plan's sale place, customer (its pick not followed up) and
    // representative into their edits; a representative kept by name only
    // keeps the name.
    void ReadPlanEdits(TPlan& plan, TElementEdit* salePlace, TElementEdit* cust, TElementEdit* employee)
    {
        auto book = plan.GetAccountBook();
        CrmBindEdit<ISalePlaceElement>(salePlace, book, TavRegisters::SalePlaces, plan.GetSalePlace());
        {
            const QSignalBlocker quiet(cust);
            CrmBindEdit<ICustElement>(cust, book, TavRegisters::Customers, plan.Customer());
        }
        CrmBindEdit<ILinkManElement>(employee, book, TavRegisters::LinkMen, plan.GetEmployee());
        if (!employee->HasElement())
            employee->setText(plan.Record().EmployeeName);
    }
    // The edits' sale place, customer, representative and trade into the
    // working copy's record.
    void WritePlanEdits(TElementEdit* salePlace, TElementEdit* cust, TElementEdit* employee, QComboBox* trade)
    {
        auto& r = work_->Record();
        r.SalePlace_IID = salePlace->GetElementIID();
        r.Cust_IID = cust->GetElementIID();
        r.Employee_IID = employee->GetElementIID();
        r.EmployeeName = employee->text();
        r.WhatTrade = trade->currentIndex() >= 0 ? trade->currentText() : QString();
    }
    // The picked customer's relationship plan, when it has one: its sale
    // place where the form has none, its business representative, and its
    // trade where `trade` (when given) has none chosen.
    Ref<ICRMRelationshipElement> TakeRelationshipOf(const Ref<ICustElement>& cust, TElementEdit* salePlace, TElementEdit* employee,
                                                    QComboBox* trade = nullptr)
    {
        Ref<IInterface> found;
        auto plan = cust->GetCRMRelationship(found) == S_OK ? query<ICRMRelationshipElement>(found) : nullptr;
        if (!plan)
            return nullptr;
        auto book = work_->GetAccountBook();
        if (!salePlace->HasElement())
            CrmBindEdit<ISalePlaceElement>(salePlace, book, TavRegisters::SalePlaces, plan->GetSalePlace());
        CrmBindEdit<ILinkManElement>(employee, book, TavRegisters::LinkMen, plan->GetBusinessRep());
        if (trade && trade->currentIndex() < 0)
            trade->setCurrentIndex(trade->findText(plan->GetWhatTrade()));
        return plan;
    }

    // The number and the sale place (`editing` an existing plan), then a
    // customer chosen; false after the balloon at the first that fails.
    bool CheckNumberPlaceAndCust(TElementEdit* salePlace, TElementEdit* cust, bool editing = false)
    {
        if (!CrmCheckNumberAndPlace(*this, salePlace, *work_, editing))
            return false;
        if (!cust->HasElement())
            return this->Fail(cust, CrmPickTitle(QStringLiteral("客户")), CrmRequiredHint());
        return true;
    }
    // A trade chosen.
    bool CheckTrade(QComboBox* trade)
    {
        if (trade->currentIndex() < 0)
            return this->Fail(trade, QStringLiteral("行业不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
        return true;
    }

    void ProposeNumber() override { ProposeNumberInto(NumberBox(), work_.get()); }
    void ShowHoldMenu() override { ShowHoldMenuUnder(HoldButton(), work_.get()); }

    std::shared_ptr<TPlan> work_;
    QPlainTextEdit* comments_ = nullptr;

private:
    // "<form>::<operation>", made only when the operation fails.
    auto Place(const char* operation) const
    {
        return [this, operation] { return QString::fromLatin1(name_) + QStringLiteral("::") + QLatin1String(operation); };
    }

    const char* name_;
};
