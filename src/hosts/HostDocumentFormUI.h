// The IEditUI2 of a host document's form whose documents other documents
// make (the move note, the delivery note): it forwards to the form's
// ReadFromElement, WriteToElement, EditModal, NewModal and DerivedModal,
// owns the form (the form goes with it) and answers the form's fixed GUID.
#pragma once

#include "core/FormAdapter.h"
#include "grid/EntryDialog.h"
#include "data/VoucherInterfaces.h"

template <class TForm>
class THostDocumentFormUI : public TFormAdapter<TForm>, public virtual IEditUI2 {
public:
    THostDocumentFormUI(TForm* form, const QUuid& formIID) : TFormAdapter<TForm>(form), formIID_(formIID) {}
    ~THostDocumentFormUI() override { delete this->Form(); }

    QUuid GetIID() override { return formIID_; }
    HResult ReadFrom(const Ref<IInterface>& element) override
    {
        return this->ForwardOr(E_FAIL, &TForm::ReadFromElement, element);
    }
    HResult WriteTo(const Ref<IInterface>& element) override
    {
        return this->ForwardOr(E_FAIL, &TForm::WriteToElement, element);
    }
    int ShowEdit(int) override { return this->Forward(&TForm::EditModal); }
    int ShowNew(int) override { return this->Forward(&TForm::NewModal); }
    int ShowPrepared(int) override { return this->Forward(&TForm::DerivedModal); }
    void SetStoreStep(std::function<HResult()> step) override
    {
        this->Forward(&TEntryDialog::SetStoreStep, std::move(step));
    }

private:
    QUuid formIID_;
};
