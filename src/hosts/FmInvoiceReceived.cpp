/*
 * Builds and runs the dialog that edits one received invoice, leaving the kind-specific parts to
 * the subclass through IsOwnKind, HostTexts and InvoicedFormat. The constructor lays the boxes on
 * one grid; ReadFromElement then keeps the invoice in invoice_ and shows its record, and
 * WriteToElement copies the boxes into the record of the element it is given. The host travels
 * apart from its boxes: hostIID_ is set on reading, replaced by a passing CheckHost, and is what
 * gets written. So CheckFields has to pass before WriteToElement, or a retyped host is not picked
 * up.
 */
#include "hosts/FmInvoiceReceived.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/AccountBookElement.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/InvoiceReceivedElement.h"
#include "hosts/ProviderFormBoxes.h"

TFmInvoiceReceived::TFmInvoiceReceived(QWidget* parent, const QUuid& kind) : TMoneyForm(parent, kind)
{
    BuildNumberRow(QStringLiteral("开票日期"));
    BuildPartyArea();
    BuildCustArea();
    BuildAmountArea();
    BuildButtonRow();
}

TFmInvoiceReceived::~TFmInvoiceReceived() = default;

void TFmInvoiceReceived::BuildPartyArea()
{
    provider_ = new TRegisterChoiceBox(this);
    provider_->setObjectName(QStringLiteral("EProviderELement"));
    QGridLayout* grid = Grid();
    grid->addWidget(provider_->Button(QStringLiteral("出票单位...")), 1, 0);
    grid->addWidget(provider_, 1, 1, 1, 3);
    // The book is looked up through a lambda because invoice_ is still null while the constructor
    // runs; a later call sees the invoice read last, or a null book before the first read.
    BuildHostBoxes(2, [this] { return query<ITavAccountBookElement>(invoice_ ? invoice_->GetAccountBook() : nullptr); });
}

void TFmInvoiceReceived::BuildCustArea()
{
    ownCompany_ = new QPushButton(QStringLiteral("本单位>>"), this);
    ownCompany_->setObjectName(QStringLiteral("acSelectCustomer"));
    connect(ownCompany_, &QPushButton::clicked, this, [this] { FillOwnCompany(); });
    QGridLayout* grid = Grid();
    grid->addWidget(ownCompany_, 4, 0);
    party_.BuildParty(this, grid, 5);
}

void TFmInvoiceReceived::BuildAmountArea()
{
    QGridLayout* grid = Grid();
    party_.BuildAmounts(this, grid, 8, QStringLiteral("EAmount"));
    auto* typeRow = new QHBoxLayout;
    auto* type = new QButtonGroup(this);
    type->setObjectName(QStringLiteral("EInvocieType"));
    party_.Type = type;
    // A button's group id is its index here, 0 to 2, so changing the order of the texts changes
    // which id each type has.
    const char* const types[] = {"增值税", "普通发票", "机动车发票"};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(types[i]), this);
        type->addButton(item, i);
        typeRow->addWidget(item);
    }
    type->button(0)->setChecked(true);
    auto* comments = new QPlainTextEdit(this);
    comments->setObjectName(QStringLiteral("EComments"));
    comments->setFixedHeight(60);
    UseCommentsBox(comments);
    grid->addWidget(new QLabel(QStringLiteral("发票类型"), this), 10, 0);
    grid->addLayout(typeRow, 10, 1, 1, 3);
    grid->addWidget(comments, 11, 0, 1, 4);
}

TRaveltoVoucher* TFmInvoiceReceived::Document() const
{
    return invoice_.get();
}

void TFmInvoiceReceived::FillChoices()
{
    auto model = invoice_->GetHostModel();
    FillRegisterBoxes(invoice_->GetAccountBook(), {{provider_, HostChoice::Providers, invoice_->Record().Provider_IID},
                                                   {ModelBox(), HostChoice::Models, model ? model->GetIID() : QUuid()}});
}

void TFmInvoiceReceived::FillOwnCompany()
{
    auto book = invoice_ ? invoice_->GetOrvikBook() : nullptr;
    // Without a book or an own company the boxes keep what they show.
    auto company = query<IMyCompanyElement>(book ? book->GetMyCompany() : nullptr);
    if (!company)
        return;
    // The order must match party_.Party, whose index 0 is the name box: i = 1 puts the tax code
    // into Party[1], i = 5 the account into Party[5].
    const QString texts[] = {company->GetCompanyName(), company->GetTaxCode(), company->GetAddress(),
                             company->GetPhone(), company->GetBankOfDeposit(), company->GetAccount()};
    for (int i = 0; i < 6; ++i)
        party_.Party[i]->setText(texts[i]);
}

HResult TFmInvoiceReceived::ReadFromElement(const Ref<IInterface>& element)
{
    return Guarded(lcHosts(), E_FAIL, [&] {
        auto invoice = std::dynamic_pointer_cast<TInvoiceReceivedElement>(element);
        // The null test stands first because IsOwnKind takes a reference. A refused element leaves
        // invoice_ and the boxes as they were.
        if (!invoice || !IsOwnKind(*invoice))
            return E_FAIL;
        if (invoice->GetIID().isNull())
            invoice->ApplyHoldFlags(invoice->GetHoldMenuOP().LoadHoldFlags());
        // Set before FillChoices and FillOwnCompany, which both read the invoice from this member,
        // the first without a null test.
        invoice_ = invoice;
        FillChoices();
        const auto& r = invoice->Record();
        ReadHead(*invoice);
        ChooseRowIID(provider_, r.Provider_IID);
        if (r.Cust_Name.isEmpty())
            FillOwnCompany();
        else
            party_.ShowParty(r);
        auto model = invoice->GetHostModel();
        ChooseRowIID(ModelBox(), model ? model->GetIID() : QUuid());
        SerialBox()->setText(invoice->GetHostNo());
        hostIID_ = r.Host_IID;
        party_.Read(r);
        return S_OK;
    });
}

HResult TFmInvoiceReceived::WriteToElement(const Ref<IInterface>& element)
{
    return Guarded(lcHosts(), E_FAIL, [&] {
        auto invoice = std::dynamic_pointer_cast<TInvoiceReceivedElement>(element);
        if (!invoice || !IsOwnKind(*invoice))
            return E_FAIL;
        auto& r = invoice->Record();
        WriteHead(*invoice);
        r.Provider_IID = ChosenRowIID(provider_);
        party_.Write(r);
        r.Host_IID = hostIID_;
        return S_OK;
    });
}

bool TFmInvoiceReceived::CheckHost()
{
    auto host = HostLookup().Find(HostTexts());
    if (!host)
        return false;
    if (invoice_ && invoice_->HostHasInvoice(host))
        return Fail(SerialBox(), QStringLiteral("确认主机信息"), InvoicedFormat().arg(ModelBox()->currentText(), SerialBox()->text().trimmed()));
    // Reached only when the host was found and has no such invoice; a failed check keeps the
    // earlier IID.
    hostIID_ = host->GetIID();
    return true;
}

bool TFmInvoiceReceived::CheckFields()
{
    const auto fail = [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); };
    if (NumberBox()->text().trimmed().isEmpty())
        return Fail(NumberBox(), QStringLiteral("%1 不能为空。").arg(NumberButton()->text()),
                    QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项"));
    if (ChosenRowIID(provider_).isNull())
        return Fail(provider_, QStringLiteral("%1 不能为空。").arg(QStringLiteral("出票单位...")),
                    QStringLiteral("\r\n\r\n提示:请选择输入"));
    // Beyond checking, it stores the found host in hostIID_, even if an amount below is then
    // refused.
    if (!CheckHost())
        return false;
    if (!CheckMoneyBox(party_.Price, QStringLiteral("不含税价"), fail) || !CheckMoneyBox(party_.Tax, QStringLiteral("税金"), fail))
        return false;
    // Each part is rounded to 4 decimals before the sum is compared with zero, so only the total
    // counts here: price 0 with tax 13 gives 13 and passes this test, price 5 with tax -5 gives 0
    // and is refused.
    if (party_.Price->Value().Rounded(4) + party_.Tax->Value().Rounded(4) <= Currency())
        return Fail(party_.Total, QStringLiteral("%1 不是合法的数值。").arg(QStringLiteral("不含税价")),
                    QStringLiteral("\r\n\r\n提示:在本系统中,金额>0"));
    return true;
}

void TFmInvoiceReceived::VerifyHost()
{
    TellHostChecked(*this, [this] { return CheckHost(); });
}

#include "moc_FmInvoiceReceived.cpp"
