/*
 * Edits the invoice issued for a sold host, working on a private copy of the invoice. Reading
 * copies the invoice into work_ and fills the boxes, and writing goes back through that copy. The
 * host's IID takes its own path: CheckFields and VerifyHost put it straight into the copy's
 * record, so a check has to come before the write. Choosing a customer or verifying a host also
 * proposes values for the buyer, the sale place and the amounts.
 */
#include "sales/FmHostInVocieOut.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "core/FormatRoutines.h"
#include "data/KindRules.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostElement.h"
#include "hosts/HostLookupBoxes.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "sales/AgreementFacts.h"
#include "sales/HostInVocieOutElement.h"
#include "sales/MoneyInLog.h"

const QUuid TFmHostInVocieOut::FormIID{QStringLiteral("{A6FA6072-5C9E-4074-BDB1-BD5C14ABBC68}")};

namespace {
// The value-added tax on machines, in percent: the split the host check
// proposes for an agreement's price, which includes the tax.
constexpr int kVatPercent = 13;

// The part of a price with tax that is the price without it, to the fen.
Currency PriceWithoutVat(Currency withTax)
{
    // Raw amounts count ten-thousandths, 100 to the fen. For 100.00 with tax, raw is 1000000;
    // adding 56 and dividing by 113 gives 8850 fen, so the price is 88.50 and 11.50 is left as
    // tax. Integer arithmetic keeps the split exact to the fen.
    const std::int64_t divisor = 100 + kVatPercent;
    const std::int64_t raw = withTax.Raw();
    // The price without tax is raw * 100 / divisor ten-thousandths, that is
    // raw / divisor fen, rounded half away from zero.
    const std::int64_t fen = (raw >= 0 ? raw + divisor / 2 : raw - divisor / 2) / divisor;
    return Currency::FromRaw(fen * 100);
}
} // namespace

// The grid rows are given by number in each call: parties from 1, buyer lines from 3, host from 6,
// amounts from 8, then invoice type and comments. A block that grows pushes all those after it.
TFmHostInVocieOut::TFmHostInVocieOut(QWidget* parent)
    : TMoneyInForm(parent, TavKinds::HostInVocieOut),
      work_(std::make_shared<THostInVocieOutElement>())
{
    setObjectName(QStringLiteral("FmHostInVocieOut"));
    BuildNumberRow(QStringLiteral("开票日期"));
    BuildPartyBoxes(1, QStringLiteral("购货单位..."), false);
    buyer_.BuildParty(this, Grid(), 3);
    BuildHostBoxes(6, [this] { return Book(); });
    buyer_.BuildAmounts(this, Grid(), 8, QStringLiteral("ETotal"));
    auto* typeBox = new QGroupBox(QStringLiteral("发票类型"), this);
    typeBox->setObjectName(QStringLiteral("rgInvoiceType"));
    auto* typeRow = new QHBoxLayout(typeBox);
    auto* type = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(THostInVocieOutElement::InvoiceTypeText(i), typeBox);
        // The button id is the index that also picks the text, so the order of the buttons and the
        // numbering of the types must stay the same.
        type->addButton(item, i);
        typeRow->addWidget(item);
    }
    // One type is checked from the start, so the group has a valid id even if the user never
    // touches it.
    type->button(0)->setChecked(true);
    // The type group is made here, unlike the party and amount boxes that buyer_ builds for
    // itself, so it has to be handed over before an invoice is read or written.
    buyer_.Type = type;
    Grid()->addWidget(typeBox, 10, 0, 1, 4);
    auto* comments = new QPlainTextEdit(this);
    comments->setObjectName(QStringLiteral("EComments"));
    comments->setFixedHeight(60);
    Grid()->addWidget(comments, 11, 0, 1, 4);
    UseCommentsBox(comments);
    BuildButtonRow();
}

TFmHostInVocieOut::~TFmHostInVocieOut() = default;

TTavHostVoucher* TFmHostInVocieOut::Document() const
{
    // The working copy lives as long as the form, so this is not null even before an invoice has
    // been read.
    return work_.get();
}

HResult TFmHostInVocieOut::ReadFromElement(const Ref<IInterface>& element)
{
    return ReadThroughCopy(element, *work_, [this](THostInVocieOutElement& invoice) { Readfrom(invoice); });
}

void TFmHostInVocieOut::Readfrom(THostInVocieOutElement& invoice)
{
    // The copy is taken before the boxes are filled, because the checks and the write work on
    // work_ and not on the invoice passed in.
    TakeCopy(*work_, invoice);
    const auto& r = invoice.Record();
    FillPickers(r.SalePlace_IID, QUuid());
    ReadHead(invoice);
    {
        // The customer is set without signals: a run of CustomerTaken at this point would choose a
        // sale place and move the focus while the form is still loading.
        const QSignalBlocker block(CustomerBox());
        ReadParty(r.SalePlace_IID, invoice.GetCust(), QString(), QUuid());
    }
    // Shows the buyer lines as the invoice recorded them, which may differ from the customer's
    // present name, address and phone.
    buyer_.ShowParty(r);
    buyer_.Read(r);
    ReadHost(invoice);
}

HResult TFmHostInVocieOut::WriteToElement(const Ref<IInterface>& element)
{
    // The host is not among the fields set here; its IID is already in the working record if
    // CheckFields has passed.
    return WriteThroughCopy(element, *work_, [this](auto& r) {
        r.SalePlace_IID = SalePlaceBox()->ChosenIID();
        r.Cust_IID = CustomerBox()->GetElementIID();
        buyer_.Write(r);
    });
}

void TFmHostInVocieOut::CustomerTaken()
{
    GuardedRun(lcMoneyIn(), [&] {
        auto cust = query<ICustElement>(CustomerBox()->Element());
        if (!cust)
            return;
        Ref<IInterface> plan;
        cust->GetCRMRelationship(plan);
        if (auto relationship = query<ICRMRelationshipElement>(plan))
            if (SalePlaceBox()->ChosenIID().isNull())
                SalePlaceBox()->Choose(relationship->GetSalePlaceIID());
        buyer_.Party[0]->setText(cust->GetCustomerName());
        buyer_.Party[2]->setText(cust->GetAddress());
        buyer_.Party[3]->setText(cust->GetPhone());
        focusNextChild();
    });
}

// Shared by CheckFields and VerifyHost. Null means the host was not accepted, and the callers add
// no message of their own. Storing the IID is left to them.
Ref<IHostElement> TFmHostInVocieOut::CheckInvoiceHost()
{
    THostCheckTexts texts = THostLookupBoxes::RequiredTexts();
    texts.NotFoundTitle = QStringLiteral("确认主机信息");
    texts.NotFoundFormat = QStringLiteral("系统发现该主机%1 %2信息没有入库。\r\n\r\n");
    auto host = HostLookup().Find(texts);
    if (!host)
        return nullptr;
    auto element = std::dynamic_pointer_cast<THostElement>(host);
    // A host gets one invoice. The question is put to the concrete host class, hence the cast
    // above.
    if (element && element->HasInVocieOut()) {
        Fail(SerialBox(), QStringLiteral("确认主机信息"),
             QStringLiteral("系统发现该主机%1 %2已开主机发票。\r\n\r\n").arg(ModelBox()->currentText(), SerialBox()->text().trimmed()));
        return nullptr;
    }
    return host;
}

bool TFmHostInVocieOut::CheckFields()
{
    const QString required = QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");
    if (NumberBox()->text().trimmed().isEmpty())
        return Fail(NumberBox(), QStringLiteral("%1 不能为空。").arg(NumberButton()->text()), required);
    if (SalePlaceBox()->ChosenIID().isNull())
        return Fail(SalePlaceBox(), QStringLiteral("%1 不能为空,请点击%1按钮选择输入。").arg(QStringLiteral("销售网点")), required);
    QString caption;
    if (!work_->MayEnterFor(SalePlaceBox()->ChosenIID(), caption))
        return Fail(SalePlaceBox(), QStringLiteral("权限不足"),
                    QStringLiteral("无权录入 '%1' 的相关单据。").arg(SalePlaceBox()->currentText()));
    if (!CustomerBox()->HasElement())
        return Fail(CustomerBox(), QStringLiteral("%1 不能为空。").arg(QStringLiteral("客户")),
                    QStringLiteral("\r\n\r\n提示:请选择输入"));
    // The host comes after the plain fields, so its lookup runs only when those are filled in.
    auto host = CheckInvoiceHost();
    if (!host)
        return false;
    work_->Record().Host_IID = host->GetIID();
    // The test is on price plus tax, the amount the buyer pays: a sum of zero or less is refused,
    // with the balloon at the total.
    if (buyer_.Price->Value() + buyer_.Tax->Value() <= Currency())
        return Fail(buyer_.Total, QStringLiteral("%1 不是合法的数值。").arg(QStringLiteral("不含税价")),
                    QStringLiteral("\r\n\r\n提示:在本系统中,金额>0"));
    // The price without tax and the tax as the save holds them; the balloon
    // at the box of the amount the limit bounds.
    const TLimitValues values{{QStringLiteral("PurePrice"), buyer_.Price->Value().Rounded(4)},
                              {QStringLiteral("Tax"), buyer_.Tax->Value().Rounded(4)}};
    if (auto broken = TKindRules::BrokenLimit(Book(), TavKinds::HostInVocieOut, values)) {
        // Only a limit on the tax alone points at the tax box. One that names the price, or both
        // columns together, points at the price box.
        const bool tax = broken->Columns == QStringList{QStringLiteral("Tax")};
        return Fail(tax ? buyer_.Tax : buyer_.Price, broken->Title, broken->Text);
    }
    return true;
}

void TFmHostInVocieOut::VerifyHost()
{
    TellHostVerified([this] { return CheckInvoiceHost(); }, [this](const Ref<IHostElement>& host) {
        work_->Record().Host_IID = host->GetIID();
        // The agreement may be missing; facts.Exists then skips all the proposals, and the host
        // still counts as verified.
        const TAgreementFacts facts = TAgreementFacts::Read(host->GetCustAgreement(), QDateTime());
        if (facts.Exists) {
            // Only blanks are filled. The sale place goes before the customer, so that a
            // customer's own sale place cannot get in ahead of the agreement's.
            if (SalePlaceBox()->ChosenIID().isNull() && !facts.SalePlaceIID.isNull())
                SalePlaceBox()->Choose(facts.SalePlaceIID);
            if (!CustomerBox()->HasElement() && !facts.CustIID.isNull())
                if (auto book = Book())
                    CustomerBox()->SetElement(book->GetCust(facts.CustIID));
            // The agreement's price includes the tax: it becomes the total,
            // split into the price without tax and the tax (a tax already
            // typed is kept while it is not above the price it leaves; one
            // that is would be refused, and the value-added tax is taken
            // instead).
            if (buyer_.Price->Value().IsZero()) {
                // Runs only while the price is zero, so a typed price stays. With a total of
                // 113.00 and no tax typed, the result is 100.00 and 13.00. A typed tax of 50.00 is
                // kept and leaves 63.00; a typed 60.00 would leave only 53.00, so 13.00 replaces
                // it. Price and tax add up to the total in each case.
                const Currency total = facts.HostPrice.Rounded(4);
                const Currency typed = buyer_.Tax->Value();
                const Currency tax = typed.IsZero() || typed > total - typed ? total - PriceWithoutVat(total) : typed;
                buyer_.Price->SetValue(total - tax);
                buyer_.Tax->SetValue(tax);
            }
        }
    });
}

#include "moc_FmHostInVocieOut.cpp"
