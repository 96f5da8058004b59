// The invoice issued form (主机销项发票). It reads an invoice, checks what the
// user typed (number, sale place within the user's range, customer, a host
// that has no live issued invoice yet, a total above 0, the kind's limits of
// the price without tax and of the tax) and writes it back;
// the invoice saves itself. Taking a customer fills the buyer's name,
// address and telephone; "验证该主机的合法性" takes the sale place, customer
// and host price of the host's customer agreement where they are empty.
#pragma once

#include "hosts/InvoicePartyBoxes.h"
#include "hosts/ProviderFormIntf.h"
#include "sales/MoneyInForm.h"

class QButtonGroup;
class THostInVocieOutElement;
class TMoneyEdit;

class TFmHostInVocieOut : public TMoneyInForm {
    Q_OBJECT
public:
    static const QUuid FormIID;

    explicit TFmHostInVocieOut(QWidget* parent);
    ~TFmHostInVocieOut() override;

    Ref<IEditUI> EditUI() { return std::make_shared<TProviderFormIntf2<TFmHostInVocieOut>>(this); }

    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    void Readfrom(THostInVocieOutElement& invoice);
    int EditModal() { return RunModal(true); }
    int NewModal() { return RunModal(true); }
    int DerivedModal() { return RunModal(false); }

    bool CheckFields() override;
    // The host, or none with its balloon: also refused when it has a live issued invoice.
    Ref<IHostElement> CheckInvoiceHost();
    void VerifyHost() override;
    void CustomerTaken() override;

    TMoneyEdit* PriceBox() const { return buyer_.Price; }
    TMoneyEdit* TaxBox() const { return buyer_.Tax; }
    TMoneyEdit* TotalBox() const { return buyer_.Total; }
    QButtonGroup* TypeItems() const { return buyer_.Type; }
    // 0 name, 1 taxpayer number, 2 address, 3 telephone, 4 bank, 5 account.
    QLineEdit* BuyerBox(int index) const { return buyer_.Party[index]; }

protected:
    TTavHostVoucher* Document() const override;

private:
    std::shared_ptr<THostInVocieOutElement> work_;
    TInvoicePartyBoxes buyer_;
};
