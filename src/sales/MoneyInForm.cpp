/*
 * Runs the sale place, customer and capital account pickers of a money form and ties them to the
 * host boxes. BuildPartyBoxes must come before whatever reads or fills the pickers, since they are
 * null until then and are used unchecked. ReadParty loads a document's values silently, while a
 * customer taken by the user sets off CustomerTaken, which may fill in the sale place and the
 * host. The checks stop at the first field that fails and point at it through Fail.
 */
#include "sales/MoneyInForm.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "core/Program.h"
#include "grid/ElementEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostLookupBoxes.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"

TMoneyInForm::TMoneyInForm(QWidget* parent, const QUuid& kind) : TMoneyForm(parent, kind) {}

TMoneyInForm::~TMoneyInForm() = default;

Ref<ITavAccountBookElement> TMoneyInForm::Book() const
{
    auto* document = Document();
    return query<ITavAccountBookElement>(document ? document->GetAccountBook() : nullptr);
}

void TMoneyInForm::BuildPartyBoxes(int row, const QString& custLabel, bool withAccount)
{
    salePlace_ = new TRegisterChoiceBox(this);
    salePlace_->setObjectName(QStringLiteral("ESalePlaceElement"));
    cust_ = new TElementEdit(this);
    cust_->setObjectName(QStringLiteral("ECustElement"));
    // The account picker is created even when it is not shown, because FillPickers, ReadParty and
    // CheckCapitalAccount use it whatever the layout. Without the account it stays out of the grid
    // and is only hidden.
    account_ = new TRegisterChoiceBox(this);
    account_->setObjectName(QStringLiteral("ECapitalAccountElement"));
    Grid()->addWidget(salePlace_->Button(QStringLiteral("销售网点...")), row, 0);
    Grid()->addWidget(salePlace_, row, 1);
    if (withAccount) {
        Grid()->addWidget(account_->Button(QStringLiteral("资金帐户...")), row, 2);
        Grid()->addWidget(account_, row, 3);
    } else {
        account_->hide();
    }
    // With row 2, the sale place and the account share row 2 in columns 0 to 3, and the customer
    // takes row 3, its field spanning columns 1 to 3.
    Grid()->addWidget(cust_->Button(custLabel, QStringLiteral("BCustElement")), row + 1, 0);
    Grid()->addWidget(cust_, row + 1, 1, 1, 3);
    connect(cust_, &TElementEdit::ElementChanged, this, [this] { CustomerTaken(); });
}

Ref<IInterface> TMoneyInForm::PickModel(const QString& word)
{
    // A customer box that holds only text has no element, so the lookup gets null, just as when
    // customer hosts are not offered.
    return HostLookup().PickModel(offerCustomerHosts_ ? query<ICustElement>(cust_->Element()) : nullptr, word);
}

void TMoneyInForm::FillPickers(const QUuid& salePlace, const QUuid& account)
{
    auto* document = Document();
    FillRegisterBoxes(document ? document->GetAccountBook() : nullptr,
                      {{salePlace_, HostChoice::SalePlaces, salePlace},
                       {account_, HostChoice::CapitalAccounts, account},
                       {ModelBox(), HostChoice::Models, QUuid()}});
    OfferCustomersIn(cust_);
}

void TMoneyInForm::ReadParty(const QUuid& salePlace, const Ref<IInterface>& cust, const QString& custName,
                             const QUuid& account)
{
    salePlace_->Choose(salePlace);
    account_->Choose(account);
    // Without the blocker, loading a document would emit ElementChanged and run CustomerTaken,
    // which could replace the host read from the document with the customer's latest one.
    const QSignalBlocker block(cust_);
    cust_->SetElement(cust);
    // The name stored in the document wins over the element's own caption. If the document says A
    // and the customer is now called B, the box shows A but still holds the customer's element.
    // Without an element the text is set even when empty, which clears the old name.
    if (!cust_->HasElement())
        cust_->setText(custName);
    else if (!custName.isEmpty())
        cust_->setText(custName);
}

void TMoneyInForm::ReadHost(TTavHostVoucher& document)
{
    auto model = document.GetHostModel();
    ChooseRowIID(ModelBox(), model ? model->GetIID() : QUuid());
    SerialBox()->setText(document.GetHostNo());
}

void TMoneyInForm::CustomerTaken()
{
    // This runs as a slot, and Qt does not support exceptions passing through signal delivery, so
    // a throw has to end here.
    GuardedRun(lcMoneyIn(), [&] {
        auto cust = query<ICustElement>(cust_->Element());
        if (!cust)
            return;
        Ref<IInterface> plan;
        cust->GetCRMRelationship(plan);
        if (auto relationship = query<ICRMRelationshipElement>(plan))
            if (salePlace_->ChosenIID().isNull())
                salePlace_->Choose(relationship->GetSalePlaceIID());
        // With two or more agreements the host would be a guess, and with none there is no host,
        // so the host boxes keep what they have.
        if (cust->GetAgreementCount() != 1)
            return;
        Ref<IHostElement> host;
        if (cust->GetLatestHost(host) == S_OK)
            HostLookup().Show(host);
    });
}

bool TMoneyInForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets the key go on to the picker itself. The base filter must not see it
    // first, or it could treat Enter as a move to the next field before the typed text is
    // resolved.
    if (watched == cust_ && event->type() == QEvent::KeyPress && cust_->IsTyping()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return false;
    }
    return TMoneyForm::eventFilter(watched, event);
}

Ref<IHostElement> TMoneyInForm::CheckHost()
{
    return HostLookup().Find(THostLookupBoxes::RequiredTexts());
}

bool TMoneyInForm::CheckNumberAndParty(bool rights, const QString& custCaption, bool numberHint)
{
    const QString required = QStringLiteral("必录项");
    if (NumberBox()->text().trimmed().isEmpty())
        return Fail(NumberBox(), required,
                    QStringLiteral("[%1]不能为空。").arg(QStringLiteral("单据编号"))
                        + (numberHint ? QStringLiteral("\r\n点击 单据编号>> 标签按钮可自动生成编号。") : QString()));
    if (salePlace_->ChosenIID().isNull())
        return Fail(salePlace_, required, PickerRequiredText(QStringLiteral("销售网点")));
    // This follows the empty check because the right is asked for the chosen sale place. A missing
    // document, or one of another type, is refused like a missing right.
    if (rights) {
        auto* document = dynamic_cast<TRaveltoVoucher*>(Document());
        QString caption;
        if (!document || !document->MayEnterFor(salePlace_->ChosenIID(), caption))
            return Fail(salePlace_, QStringLiteral("权限不足"),
                        QStringLiteral("无权录入 '%1' 的相关单据。").arg(salePlace_->currentText()));
    }
    // Text alone is not enough: a name that ReadParty put in the box for a customer without an
    // element still fails here.
    if (!cust_->HasElement())
        return Fail(cust_, required, QStringLiteral("[%1]不能为空。").arg(custCaption));
    return true;
}

void TMoneyInForm::TellHostVerified(const std::function<Ref<IHostElement>()>& find,
                                    const std::function<void(const Ref<IHostElement>&)>& show,
                                    const std::source_location& where)
{
    // The caller's place is passed on so that a throw from either callback is logged there and not
    // here.
    GuardedRun(lcMoneyIn(), [&] {
        auto host = find();
        if (!host)
            return;
        show(host);
        if (auto program = GetProgram())
            program->MessageBox(QStringLiteral("该主机信息正确"), windowTitle(), MsgBox::IconInformation);
    }, where);
}

bool TMoneyInForm::CheckCapitalAccount()
{
    if (account_->ChosenIID().isNull())
        return Fail(account_, QStringLiteral("必录项"), QStringLiteral("[%1]不能为空。").arg(QStringLiteral("资金账户")));
    return true;
}

#include "moc_MoneyInForm.cpp"
