// The IEditUI of a provider-side document form: each call goes to the form
// while it exists, and the adapter owns the form (the form goes with it).
// Forms that other documents open prepared answer IEditUI2 as well.
#pragma once

#include "core/BaseElement.h"
#include "core/FormAdapter.h"
#include "grid/EntryDialog.h"
#include "data/VoucherInterfaces.h"

template <class TForm, class TEdit = IEditUI>
class TProviderFormIntf : public TFormAdapter<TForm>, public virtual TEdit {
public:
    explicit TProviderFormIntf(TForm* form) : TFormAdapter<TForm>(form) {}
    ~TProviderFormIntf() override { delete this->Form(); }
    QUuid GetIID() override { return TForm::FormIID; }
    HResult ReadFrom(const Ref<IInterface>& element) override
    {
        return this->ForwardOr(HResult(E_FAIL), &TForm::ReadFromElement, element);
    }
    HResult WriteTo(const Ref<IInterface>& element) override
    {
        return this->ForwardOr(HResult(E_FAIL), &TForm::WriteToElement, element);
    }
    int ShowEdit(int) override { return this->Forward(&TForm::EditModal); }
    int ShowNew(int) override { return this->Forward(&TForm::NewModal); }
    void SetStoreStep(std::function<HResult()> step) override
    {
        this->Forward(&TEntryDialog::SetStoreStep, std::move(step));
    }
};

template <class TForm>
class TProviderFormIntf2 : public TProviderFormIntf<TForm, IEditUI2> {
public:
    using TProviderFormIntf<TForm, IEditUI2>::TProviderFormIntf;
    int ShowPrepared(int) override { return this->Forward(&TForm::DerivedModal); }
};
