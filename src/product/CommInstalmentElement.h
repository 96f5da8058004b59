// One period of an instalment schedule: its due date, amount and remark,
// linked to the periods before and after it. A period is a list row
// (IPriorityListItem) whose columns depend on the schedule's kind; the kinds
// whose schedules belong to a host add what the host was charged, paid or
// paid for in the period. Stored as
//   <InstalmentRow IID="…" PeriodIndex="1" StartDate="45123" ExpiredDate="45154" PayableAmount="100" Comments=""/>
// (PeriodIndex and StartDate are derived and not read back).
#pragma once

#include <QDateTime>
#include <QList>
#include <memory>

#include "core/AggregateParentUniqueElement.h"
#include "core/AttrXmlOp.h"
#include "core/CellBits.h"
#include "core/ListItemInterfaces.h"
#include "product/RowSetInterfaces.h"

class TCommInstalmentSet;

// The columns a period can show.
enum class TInstalmentColumn {
    Period,          // "期数"
    DueDate,         // "截至付款日"
    Amount,          // "金额"
    InitialPayment,  // "首付款": the amount, under another caption
    Financing,       // "融资款"
    PriceAdjust,     // "调价"
    Paid,            // "付款"
    Received,        // "收款"
    Comments,        // "备注"
};

// The columns of a kind, and the flag word of its amount column.
struct TInstalmentLayout {
    QList<TInstalmentColumn> columns;
    quint32 amountFlags = CellBit::Money | CellBit::Summed | CellBit::LargeNumber;
};

// What a schedule's periods read beyond their own values: the host whose
// money they show, and the financing of an initial payment.
struct TInstalmentSource {
    Ref<IHostElement> host;
    Currency financingAmount;
    QDateTime financingDate;
};

class TCommInstalmentElement : public TAggregateParentUniqueElement,
                               public virtual IPriorityListItem,
                               public virtual IInstallmentElement,
                               public virtual IInstallmentElementV1,
                               public virtual IXmlAttrObject {
public:
    // The columns of the plain kind: "期数", "截至付款日", "金额", "备注".
    static const TInstalmentLayout& PlainLayout();

    TCommInstalmentElement(const std::shared_ptr<TCommInstalmentSet>& owner, const TInstalmentSource& source,
                           const TInstalmentLayout& layout = PlainLayout());
    ~TCommInstalmentElement() override;

    // IXmlNodeAble through the attribute form.
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    // IPriorityListItem
    int GetColumnCount() override { return static_cast<int>(layout_.columns.size()); }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    // 0 for every column: all start visible; -1 past the last.
    int GetColumnKind(int index) override { return index >= 0 && index < GetColumnCount() ? 0 : -1; }
    unsigned GetColumnFlags(int index) override;

    // IInstallmentElement
    Ref<IInstallmentSet> GetSet() override;
    Ref<IInstallmentElement> GetPrior() override;
    Ref<IInstallmentElement> GetNext() override;
    Ref<IInstallmentElement> AppendNew() override;
    void CutAfter() override;
    int GetPeriodIndex() override { return periodIndex_; }
    QString GetCaption() override { return PeriodCaption(periodIndex_); }
    QDateTime GetDueDate() override { return due_; }
    void SetDueDate(const QDateTime& due) override { due_ = due; }
    Currency GetAmount() override { return amount_; }
    void SetAmount(Currency amount) override { amount_ = amount; }
    QString GetComments() override { return comments_; }
    void SetComments(const QString& comments) override { comments_ = comments; }

    // IInstallmentElementV1: "__ExpiredDate" as a day number and
    // "__PayableAmount" as money; a missing or unreadable one gives 0.
    void LoadFromTaggedText(const QString& text) override;

    // IXmlAttrObject: "InstalmentRow" with "IID", "PeriodIndex", "StartDate",
    // "ExpiredDate", "PayableAmount", "Comments".
    QString GetTagName() override { return QStringLiteral("InstalmentRow"); }
    QString GetAttrName(int index) override;
    QVariant GetAttrValue(int index) override;
    // IID (an identifier that is no GUID raises TXmlRowReadError),
    // ExpiredDate, PayableAmount and Comments; values that do not convert
    // keep the period's.
    void SetAttrValue(int index, const QVariant& value) override;
    int GetAttrCount() override { return 6; }

    // Links of the chain, kept by the schedule.
    std::shared_ptr<TCommInstalmentElement> Next() const { return next_; }
    std::shared_ptr<TCommInstalmentElement> Prior() const { return prior_.lock(); }
    std::shared_ptr<TCommInstalmentSet> Owner() const { return owner_.lock(); }
    // Makes `next` the period after this one; the periods that followed
    // leave the chain. The display list is not rebuilt.
    void LinkNext(const std::shared_ptr<TCommInstalmentElement>& next);
    void SetPeriodIndex(int index) { periodIndex_ = index; }
    // Unlinks a chain from `head` on, one period at a time, so that a long
    // chain is freed without deep recursion.
    static void ReleaseChain(std::shared_ptr<TCommInstalmentElement> head);

    // The end of a due day as the period windows count it (23:59:59.998).
    static QDateTime EndOfDueDay(const QDateTime& due);

protected:
    // "第%d期" with index + 1; the kinds have their own.
    virtual QString PeriodCaption(int index) const;
    // `first` for the first period, then "第%d期" counted from the second.
    static QString LeadCaption(int index, const QString& first);
    // The row shown after the last period of an HTML schedule ("期外").
    virtual bool IsOutOfPeriod() const { return false; }

    const TInstalmentSource& Source() const { return source_; }

private:
    QVariant ColumnValue(TInstalmentColumn column);
    QVariant OutOfPeriodValue(TInstalmentColumn column);
    QVariant FinancingValue();
    // What the host was charged, paid or paid for in the period; empty
    // without a host. Each is read once per period and kept.
    QVariant HostValue(TInstalmentColumn column);
    using THostSumBefore = Currency (IHostElement::*)(const QDateTime&);
    using THostSumIn = Currency (IHostElement::*)(const QDateTime&, const QDateTime&);
    // The host's sum for the period: before the end of the first due day,
    // or from the day after the previous period's to the end of this one's.
    Currency PeriodSum(THostSumBefore before, THostSumIn in);
    Currency PriceAdjustOfPeriod();
    Currency PaidOfPeriod();
    Currency ReceivedOfPeriod();

    std::weak_ptr<TCommInstalmentSet> owner_;
    std::weak_ptr<TCommInstalmentElement> prior_;
    std::shared_ptr<TCommInstalmentElement> next_;
    TInstalmentSource source_;
    TInstalmentLayout layout_;
    QDateTime due_;
    Currency amount_;
    QString comments_;
    int periodIndex_ = 0;
    std::unique_ptr<TAttrXmlOp> attrOp_;
};
