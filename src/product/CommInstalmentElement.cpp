/*
 * Holds one period's values and presents them as list cells, XML attributes and links to its
 * neighbours. A strong pointer leads to the next period and weak ones to the previous period and
 * the schedule, so the chain forms no ownership cycle. Cells go through GetValue, which picks
 * ordinary or out-of-period values; host money is fetched through a memo for the time window that
 * PeriodSum works out. Start date and window derive from the previous link, while the index is set
 * by the schedule's RebuildList, which therefore has to follow any relinking.
 */
#include "product/CommInstalmentElement.h"

#include <QDebug>

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "core/TagScanner.h"
#include "product/CommInstalmentSet.h"
#include "product/XmlRowText.h"

namespace {

// The values double as positions in InstalmentAttrNames and as the indices of GetAttrValue and
// SetAttrValue, so the order, the names and GetAttrCount have to change together.
enum InstalmentAttr { InstAttrIID = 0, InstAttrPeriod, InstAttrStart, InstAttrExpired, InstAttrAmount, InstAttrComments };

const QStringList& InstalmentAttrNames()
{
    static const QStringList names{QStringLiteral("IID"),         QStringLiteral("PeriodIndex"),
                                   QStringLiteral("StartDate"),   QStringLiteral("ExpiredDate"),
                                   QStringLiteral("PayableAmount"), QStringLiteral("Comments")};
    return names;
}

QString InstalmentColumnCaption(TInstalmentColumn column)
{
    switch (column) {
    case TInstalmentColumn::Period:
        return QStringLiteral("期数");
    case TInstalmentColumn::DueDate:
        return QStringLiteral("截至付款日");
    case TInstalmentColumn::Amount:
        return QStringLiteral("金额");
    case TInstalmentColumn::InitialPayment:
        return QStringLiteral("首付款");
    case TInstalmentColumn::Financing:
        return QStringLiteral("融资款");
    case TInstalmentColumn::PriceAdjust:
        return QStringLiteral("调价");
    case TInstalmentColumn::Paid:
        return QStringLiteral("付款");
    case TInstalmentColumn::Received:
        return QStringLiteral("收款");
    case TInstalmentColumn::Comments:
        return QStringLiteral("备注");
    }
    return QString();
}

QVariant InstalmentMoney(Currency amount)
{
    return QVariant::fromValue(amount);
}

}  // namespace

const TInstalmentLayout& TCommInstalmentElement::PlainLayout()
{
    static const TInstalmentLayout layout{{TInstalmentColumn::Period, TInstalmentColumn::DueDate,
                                           TInstalmentColumn::Amount, TInstalmentColumn::Comments},
                                          CellBit::Money | CellBit::Summed | CellBit::LargeNumber};
    return layout;
}

// Source and layout are copied, so a SetSource on the schedule after this point does not reach the
// period. The index stays 0 and the links stay empty until the schedule places it.
TCommInstalmentElement::TCommInstalmentElement(const std::shared_ptr<TCommInstalmentSet>& owner,
                                               const TInstalmentSource& source, const TInstalmentLayout& layout)
    : owner_(owner), source_(source), layout_(layout), due_(TXmlRowText::DayZero())
{
}

TCommInstalmentElement::~TCommInstalmentElement()
{
    // The attribute helper was built on a pointer to this object, so it goes first, while the
    // period is still whole.
    attrOp_.reset();
    // The periods after this one go one at a time.
    ReleaseChain(std::move(next_));
}

Ref<IInterface> TCommInstalmentElement::QueryInterface(const InterfaceId& id)
{
    if (id.Is<IXmlNodeAble>()) {
        // Made at the first request and kept, so later requests share the one helper.
        if (!attrOp_)
            attrOp_ = std::make_unique<TAttrXmlOp>(static_cast<IXmlAttrObject*>(this));
        return Aggregate(attrOp_.get());
    }
    return TAggregateParentUniqueElement::QueryInterface(id);
}

// ---- Chain -------------------------------------------------------------------

void TCommInstalmentElement::ReleaseChain(std::shared_ptr<TCommInstalmentElement> head)
{
    // Someone may still hold the head; without this reset it would go on leading back into the
    // chain it has left.
    if (head)
        head->prior_.reset();
    while (head) {
        // Taking next_ out first leaves the old head without a successor, so letting go of it
        // cannot set off nested destructors. A period held elsewhere survives, but with its next
        // link cut.
        std::shared_ptr<TCommInstalmentElement> next = std::move(head->next_);
        head = std::move(next);
    }
}

void TCommInstalmentElement::LinkNext(const std::shared_ptr<TCommInstalmentElement>& next)
{
    // The old followers are unlinked before the new link is stored. Passing null therefore simply
    // ends the chain here.
    ReleaseChain(std::move(next_));
    next_ = next;
    if (next_)
        next_->prior_ = std::static_pointer_cast<TCommInstalmentElement>(shared_from_this());
}

Ref<IInstallmentSet> TCommInstalmentElement::GetSet()
{
    return Owner();
}

Ref<IInstallmentElement> TCommInstalmentElement::GetPrior()
{
    return Prior();
}

Ref<IInstallmentElement> TCommInstalmentElement::GetNext()
{
    return next_;
}

Ref<IInstallmentElement> TCommInstalmentElement::AppendNew()
{
    // The new period comes directly after this one, not at the end of the schedule: called on the
    // first of three periods, it leaves the first and the new one. Null once the schedule is gone.
    auto owner = Owner();
    if (!owner)
        return nullptr;
    auto fresh = owner->CreateRow();
    LinkNext(fresh);
    owner->RebuildList();
    return fresh;
}

void TCommInstalmentElement::CutAfter()
{
    // The cut happens even when the schedule is gone; only the list rebuild needs it.
    LinkNext(nullptr);
    if (auto owner = Owner())
        owner->RebuildList();
}

QString TCommInstalmentElement::PeriodCaption(int index) const
{
    return QStringLiteral("第%1期").arg(index + 1);
}

QString TCommInstalmentElement::LeadCaption(int index, const QString& first)
{
    // Index 2 gives "第2期" here, where PeriodCaption gives "第3期", because the first period does not
    // take a number.
    return index == 0 ? first : QStringLiteral("第%1期").arg(index);
}

QDateTime TCommInstalmentElement::EndOfDueDay(const QDateTime& due)
{
    // Only the date of `due` counts: 5 March 09:30 becomes 5 March 23:59:59.998.
    return QDateTime(due.date(), QTime(23, 59, 59, 998));
}

// ---- Columns -----------------------------------------------------------------

QString TCommInstalmentElement::GetColumnCaption(int index)
{
    return index >= 0 && index < GetColumnCount() ? InstalmentColumnCaption(layout_.columns[index]) : QString();
}

unsigned TCommInstalmentElement::GetColumnFlags(int index)
{
    if (index < 0 || index >= GetColumnCount())
        return CellBit::Text;
    // Only the amount column takes its flags from the layout. The other money columns,
    // InitialPayment included, are summed money without the LargeNumber bit.
    switch (layout_.columns[index]) {
    case TInstalmentColumn::Period:
    case TInstalmentColumn::DueDate:
    case TInstalmentColumn::Comments:
        return CellBit::Text;
    case TInstalmentColumn::Amount:
        return layout_.amountFlags;
    default:
        return CellBit::Money | CellBit::Summed;
    }
}

QVariant TCommInstalmentElement::GetValue(int index)
{
    if (index < 0 || index >= GetColumnCount())
        return QVariant();
    const TInstalmentColumn column = layout_.columns[index];
    return IsOutOfPeriod() ? OutOfPeriodValue(column) : ColumnValue(column);
}

QVariant TCommInstalmentElement::ColumnValue(TInstalmentColumn column)
{
    switch (column) {
    case TInstalmentColumn::Period:
        return GetCaption();
    case TInstalmentColumn::DueDate:
        return due_.date();
    case TInstalmentColumn::Amount:
    case TInstalmentColumn::InitialPayment:
        return InstalmentMoney(amount_);
    case TInstalmentColumn::Financing:
        return FinancingValue();
    case TInstalmentColumn::PriceAdjust:
    case TInstalmentColumn::Paid:
    case TInstalmentColumn::Received:
        return HostValue(column);
    case TInstalmentColumn::Comments:
        return comments_;
    }
    return QVariant();
}

QVariant TCommInstalmentElement::OutOfPeriodValue(TInstalmentColumn column)
{
    // The comparison is strict and includes the time of day: financing at exactly the due moment
    // is not later, so the date cell reads "当前日期" and the financing cell stays empty.
    const bool financedLater = source_.financingDate.isValid() && source_.financingDate > due_;
    // GetHtml gives this row the schedule's last due date, so the host sums below begin once that
    // day is over.
    const QDateTime after = EndOfDueDay(due_);
    const Ref<IHostElement>& host = source_.host;
    switch (column) {
    case TInstalmentColumn::Period:
        return QStringLiteral("期外");
    case TInstalmentColumn::DueDate:
        return financedLater ? QVariant(source_.financingDate.date()) : QVariant(QStringLiteral("当前日期"));
    case TInstalmentColumn::Financing:
        return financedLater ? InstalmentMoney(source_.financingAmount) : QVariant();
    case TInstalmentColumn::PriceAdjust:
        return host ? InstalmentMoney(host->GetPriceAdjustAfter(after)) : QVariant();
    case TInstalmentColumn::Paid:
        return host ? InstalmentMoney(host->GetPaidAmountAfter(after)) : QVariant();
    case TInstalmentColumn::Received:
        return host ? InstalmentMoney(host->GetReceivedHostPriceAfter(after)) : QVariant();
    default:
        return QVariant();
    }
}

QVariant TCommInstalmentElement::FinancingValue()
{
    if (!source_.financingDate.isValid() || source_.financingDate > due_)
        return QVariant();
    auto prior = Prior();
    if (!prior || prior->due_ >= due_)
        return InstalmentMoney(source_.financingAmount);
    return QVariant();
}

QVariant TCommInstalmentElement::HostValue(TInstalmentColumn column)
{
    // PeriodSum dereferences the host without a test of its own, so this check has to stay ahead
    // of the memo calls.
    if (!source_.host)
        return QVariant();
    // The memo takes the getter as a template argument, which is what the three parameterless
    // wrappers round PeriodSum serve.
    TSmartBuff& memo = GetSmartBuff();
    switch (column) {
    case TInstalmentColumn::PriceAdjust:
        return InstalmentMoney(memo.GetCurrency<&TCommInstalmentElement::PriceAdjustOfPeriod>(this));
    case TInstalmentColumn::Paid:
        return InstalmentMoney(memo.GetCurrency<&TCommInstalmentElement::PaidOfPeriod>(this));
    default:
        return InstalmentMoney(memo.GetCurrency<&TCommInstalmentElement::ReceivedOfPeriod>(this));
    }
}

Currency TCommInstalmentElement::PeriodSum(THostSumBefore before, THostSumIn in)
{
    IHostElement& host = *source_.host;
    const QDateTime to = EndOfDueDay(due_);
    auto prior = Prior();
    // The first period has no lower bound, so earlier money counts there too. With due dates 31
    // January and 28 February, the first period asks for the sum before 31 January 23:59:59.998,
    // and the second for 1 February 00:00 to 28 February 23:59:59.998.
    if (!prior)
        return (host.*before)(to);
    return (host.*in)(QDateTime(prior->due_.date().addDays(1), QTime(0, 0)), to);
}

Currency TCommInstalmentElement::PriceAdjustOfPeriod()
{
    return PeriodSum(&IHostElement::GetPriceAdjustBefore, &IHostElement::GetPriceAdjustIn);
}

Currency TCommInstalmentElement::PaidOfPeriod()
{
    return PeriodSum(&IHostElement::GetPaidAmountBefore, &IHostElement::GetPaidAmountIn);
}

Currency TCommInstalmentElement::ReceivedOfPeriod()
{
    return PeriodSum(&IHostElement::GetReceivedAmountBefore, &IHostElement::GetReceivedAmountIn);
}

// ---- XML ---------------------------------------------------------------------

QString TCommInstalmentElement::GetAttrName(int index)
{
    const QStringList& names = InstalmentAttrNames();
    return index >= 0 && index < names.size() ? names[index] : QString();
}

QVariant TCommInstalmentElement::GetAttrValue(int index)
{
    switch (index) {
    case InstAttrIID:
        return GetIID();
    case InstAttrPeriod:
        return periodIndex_;
    case InstAttrStart: {
        // The stored start is the previous period's due date itself, not the day after it as in
        // PeriodSum; the first period stores 0.
        auto prior = Prior();
        return prior ? TXmlRowText::DayNumber(prior->due_) : 0.0;
    }
    case InstAttrExpired:
        return TXmlRowText::DayNumber(due_);
    case InstAttrAmount:
        return InstalmentMoney(amount_);
    case InstAttrComments:
        return comments_;
    default:
        return QVariant();
    }
}

void TCommInstalmentElement::SetAttrValue(int index, const QVariant& value)
{
    // A null value leaves the field as it was instead of clearing it.
    if (value.isNull())
        return;
    const QString text = VariantToText(value);
    switch (index) {
    case InstAttrIID:
        SetIID(TXmlRowText::ReadStrictGuid(text, GetIID()));
        return;
    case InstAttrExpired:
        TXmlRowText::ReadDayNumber(text, due_);
        return;
    case InstAttrAmount: {
        // Parsed into a local first, so that text which is no amount cannot disturb amount_.
        Currency amount;
        if (TryTextToCurrency(text, amount))
            amount_ = amount;
        return;
    }
    case InstAttrComments:
        comments_ = text;
        return;
    default:
        // The period index and the start date are derived from the chain.
        return;
    }
}

void TCommInstalmentElement::LoadFromTaggedText(const QString& text)
{
    // Reset first, because ReadDayNumber leaves its target alone when the text does not convert;
    // without this a reused period would keep its old date. The IID and the comments are not
    // touched.
    due_ = TXmlRowText::DayZero();
    TXmlRowText::ReadDayNumber(GetXmlTagValue(QStringLiteral("__ExpiredDate"), text), due_);
    Currency amount;
    amount_ = TryTextToCurrency(GetXmlTagValue(QStringLiteral("__PayableAmount"), text), amount) ? amount : Currency();
}
