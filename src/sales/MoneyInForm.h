// What the forms of the money a customer pays share (the receipt, the
// advance repayment, the issued invoice), beyond the money forms' frame: the
// pickers "销售网点...", "付款单位..." and "资金帐户..." over their registers,
// the host boxes with the host check whose balloons are "必录项" and "数据无效",
// and the working copy the form reads into and writes back from. Taking a
// customer sets an empty sale place from the customer's relationship plan
// and, when the customer has exactly one agreement, the host of it into the
// host boxes.
#pragma once

#include "hosts/MoneyForm.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavVoucher.h"
#include "sales/MoneyInLog.h"

class QPushButton;
class TElementEdit;
class TRegisterChoiceBox;

class TMoneyInForm : public TMoneyForm {
    Q_OBJECT
public:
    // The form of a document kind: caption and "保存后,继续新增…" from its row.
    TMoneyInForm(QWidget* parent, const QUuid& kind);
    ~TMoneyInForm() override;

    TRegisterChoiceBox* SalePlaceBox() const { return salePlace_; }
    TElementEdit* CustomerBox() const { return cust_; }
    TRegisterChoiceBox* AccountBox() const { return account_; }

    // The host the boxes name; none with its balloon shown.
    Ref<IHostElement> CheckHost();
    // The customer taken (picked or typed): the sale place from its plan when
    // empty, the host of its only agreement into the host boxes.
    virtual void CustomerTaken();

protected:
    // The document the form edits (its book, numbers, sale-place rights).
    TTavHostVoucher* Document() const override = 0;
    Ref<ITavAccountBookElement> Book() const;
    // The pickers at `row` and `row + 1` (the customer's under `custLabel`;
    // the capital account's only `withAccount`).
    void BuildPartyBoxes(int row, const QString& custLabel = QStringLiteral("付款单位..."), bool withAccount = true);
    // "主机型号..." offers the hosts the customer bought, captioned "<customer>
    // 购车明细", once a customer is taken (the one picked fills the host
    // boxes); without a customer the model register.
    void OfferCustomerHosts() { offerCustomerHosts_ = true; }
    Ref<IInterface> PickModel(const QString& word) override;
    // Fills the registers' rows, keeping the rows the document holds.
    void FillPickers(const QUuid& salePlace, const QUuid& account);
    void ReadParty(const QUuid& salePlace, const Ref<IInterface>& cust, const QString& custName, const QUuid& account);
    void ReadHost(TTavHostVoucher& document);
    // Enter in the customer picker after its text was typed resolves the
    // text there; everywhere else the keys move between the fields.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The checks of number (with where to draw one when `numberHint`), sale
    // place (with the user's range when `rights`) and customer, in that order.
    bool CheckNumberAndParty(bool rights, const QString& custCaption, bool numberHint);
    // The check of the capital account.
    bool CheckCapitalAccount();
    // "验证该主机的合法性": `find` checks the host boxes (none with its balloon
    // shown), `show` fills the form from the host found, then "该主机信息正确".
    // A throw is logged under the caller's place.
    void TellHostVerified(const std::function<Ref<IHostElement>()>& find,
                          const std::function<void(const Ref<IHostElement>&)>& show,
                          const std::source_location& where = std::source_location::current());

    // The form edits a working copy `work` of the document: reading takes the
    // document's book (a new document first takes what the hold flags hold)
    // and `read` fills the copy and the fields from it; writing stores the
    // number, date and memo, lets `write` store the rest into the copy's
    // record, and gives the copy's head and record to the document, which
    // keeps its identity. E_FAIL for an element of another kind; a throw is
    // logged under the caller's place.
    template <class TDocument, class TRead>
    static HResult ReadThroughCopy(const Ref<IInterface>& element, TDocument& work, TRead read,
                                   const std::source_location& where = std::source_location::current())
    {
        return Guarded(lcMoneyIn(), E_FAIL, [&] {
            auto document = std::dynamic_pointer_cast<TDocument>(element);
            if (!document)
                return E_FAIL;
            work.SetAccountBook(document->GetAccountBook());
            if (document->GetIID().isNull())
                document->ApplyHoldFlags(work.GetHoldMenuOP().LoadHoldFlags());
            read(*document);
            return S_OK;
        }, where);
    }
    template <class TDocument, class TWrite>
    HResult WriteThroughCopy(const Ref<IInterface>& element, TDocument& work, TWrite write,
                             const std::source_location& where = std::source_location::current())
    {
        return Guarded(lcMoneyIn(), E_FAIL, [&] {
            auto document = std::dynamic_pointer_cast<TDocument>(element);
            if (!document)
                return E_FAIL;
            WriteHead(work);
            write(work.Record());
            const QUuid iid = document->GetIID();
            document->Prem() = work.Prem();
            document->SetIID(iid);
            document->Record() = work.Record();
            return S_OK;
        }, where);
    }
    // The copy takes the document's book, identity, head and record.
    template <class TDocument>
    static void TakeCopy(TDocument& work, TDocument& document)
    {
        work.SetAccountBook(document.GetAccountBook());
        work.SetIID(document.GetIID());
        work.Prem() = document.Prem();
        work.Record() = document.Record();
    }

private:
    TRegisterChoiceBox* salePlace_ = nullptr;
    TElementEdit* cust_ = nullptr;
    TRegisterChoiceBox* account_ = nullptr;
    bool offerCustomerHosts_ = false;
};
