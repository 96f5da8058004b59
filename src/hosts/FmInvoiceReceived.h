// The edit form of an invoice received from a provider, shared by the host
// invoice (主机进项发票) and the freight invoice (运费发票): the number and
// date, the issuing provider, the host, the receiving unit (the own company
// unless the invoice names another; "本单位>>" refills it), price, tax and
// their total, the invoice type. OK checks the number, the provider, the
// host (in stock and without a live invoice of the kind) and a total above 0.
#pragma once

#include "core/Result.h"
#include "hosts/HostLookupBoxes.h"
#include "hosts/InvoicePartyBoxes.h"
#include "hosts/MoneyForm.h"

class QButtonGroup;
class TInvoiceReceivedElement;
class TMoneyEdit;

class TFmInvoiceReceived : public TMoneyForm {
    Q_OBJECT
public:
    // The form of the invoice kind `kind`: caption and "保存后,继续新增发票" from its row.
    TFmInvoiceReceived(QWidget* parent, const QUuid& kind);
    ~TFmInvoiceReceived() override;

    // E_FAIL for an element of another kind; a new one (null IID) is reset
    // keeping what the hold flags hold, then read.
    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    // Edit and new are the same dialog: 0 cancelled, 2 confirmed, 3 with
    // "continue"; derived: no "continue", 2 confirmed, else 0.
    int EditModal() { return RunModal(true); }
    int NewModal() { return RunModal(true); }
    int DerivedModal() { return RunModal(false); }

    bool CheckFields() override;
    bool CheckHost();
    void VerifyHost() override;
    // "本单位>>": the own company's particulars into the receiving unit.
    void FillOwnCompany();

    TRegisterChoiceBox* ProviderBox() const { return provider_; }
    TMoneyEdit* PriceBox() const { return party_.Price; }
    TMoneyEdit* TaxBox() const { return party_.Tax; }
    TMoneyEdit* AmountBox() const { return party_.Total; }
    QLineEdit* CustNameBox() const { return party_.Party[0]; }
    QPushButton* OwnCompanyButton() const { return ownCompany_; }
    QButtonGroup* TypeItems() const { return party_.Type; }

protected:
    // Whether the element is of the form's kind.
    virtual bool IsOwnKind(TInvoiceReceivedElement& invoice) = 0;
    // The kind's host check texts, and the text of a host that already has
    // a live invoice of the kind ("%1" model, "%2" number).
    virtual THostCheckTexts HostTexts() = 0;
    virtual QString InvoicedFormat() = 0;
    TRaveltoVoucher* Document() const override;

private:
    void BuildPartyArea();
    void BuildCustArea();
    void BuildAmountArea();
    void FillChoices();

    std::shared_ptr<TInvoiceReceivedElement> invoice_;
    QUuid hostIID_;
    TRegisterChoiceBox* provider_ = nullptr;
    QPushButton* ownCompany_ = nullptr;
    TInvoicePartyBoxes party_;
};
