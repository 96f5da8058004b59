// An instalment schedule: a chain of periods with due dates and amounts,
// kept in an agreement's column as
//   <Instalmentset><InstalmentRow …/>…</Instalmentset>
// and shown as a list whose rows are the periods. The schedule creates,
// resizes, re-dates, spreads and totals its periods; its kinds differ in the
// period captions, their columns and whether their HTML form ends with a row
// of what happened after the last period.
#pragma once

#include "core/HashObject.h"
#include "core/ListItemCollection.h"
#include "core/XmlAble.h"
#include "product/CommInstalmentElement.h"

class TCommInstalmentSet : public TLIstItemCollection,
                           public virtual IInstallmentSet,
                           public virtual ISumAble,
                           public virtual IHtmlAble,
                           public virtual IXmlNodeAble,
                           public virtual IXmlRowSetText,
                           public virtual IHashObject {
public:
    // The kinds' GUIDs.
    static const QUuid FactorNormalKind;
    static const QUuid FactorWithReceivedKind;
    static const QUuid FactorInitalWithReceivedKind;
    static const QUuid CustNormalKind;
    static const QUuid CustWithReceivedKind;
    static const QUuid CustInitKind;

    TCommInstalmentSet() = default;
    ~TCommInstalmentSet() override;

    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    // IElement: "分期付款约定".
    QString GetCaption() override { return QStringLiteral("分期付款约定"); }
    QString GetHint() override { return QStringLiteral("分期付款约定"); }
    QString GetTypeName() override { return QStringLiteral("分期付款约定"); }

    // IInstallmentSet
    int GetCount() override;
    void SetCount(int count) override;
    Ref<IInstallmentElement> GetFirst() override { return FirstRow(); }
    Currency GetTotalAmount() override;
    void RebuildList() override;
    void Spread(Currency total, const QDateTime& firstDue) override;
    void SetDueDatesFrom(const Ref<IInstallmentElement>& from, const QDateTime& due) override;
    void SetAmountsFrom(const Ref<IInstallmentElement>& from, Currency amount) override;
    QDateTime GetLastDueDate() override;
    Currency GetAmountDueBy(const QDateTime& moment) override;
    Currency GetAmountOfPeriods(int count) override;
    Ref<IInstallmentElement> FindRowByRunningTotal(Currency amount) override;

    // ISumAble: the total amount.
    Currency GetSum() override { return GetTotalAmount(); }
    // IHtmlAble: the schedule as an HTML table with its totals row; the kinds
    // that say so add the row of what came after the last period.
    HResult GetHtml(const Ref<IProgressTaskCallback>& progress, QString& text) override;

    // IXmlNodeAble: writing takes every period; reading resizes the schedule
    // to the stored periods (at least one) and reads them in order. An
    // identifier that is no GUID ends the reading with E_FAIL.
    HResult LoadFromXmlNode(const QDomNode& node) override;
    QDomElement GetXmlNode(QDomDocument& document) override;
    // IXmlRowSetText
    QString GetXmlText() override;

    // IHashObject: the hash of the text the schedule was made from.
    int GetHash() override { return hash_; }
    void SetHash(int hash) { hash_ = hash; }

    // The host and financing the periods read; fixed when the schedule is made.
    void SetSource(const TInstalmentSource& source) { source_ = source; }
    const TInstalmentSource& Source() const { return source_; }

    // A new period of the schedule's kind with no neighbours.
    virtual std::shared_ptr<TCommInstalmentElement> CreateRow();

    // Share of `total` for each of `count` periods, rounded once to four
    // decimals with halves to the even digit.
    static Currency EvenShare(Currency total, int count);
    // One calendar month later, the time kept; the last day of a shorter month.
    static QDateTime NextMonth(const QDateTime& value);

protected:
    // The row after the last period in the HTML form; null for kinds without one.
    virtual std::shared_ptr<TCommInstalmentElement> CreateOutOfPeriodRow() { return nullptr; }
    std::shared_ptr<TCommInstalmentSet> Self();

private:
    std::shared_ptr<TCommInstalmentElement> FirstRow();
    // The period of this schedule that `row` is; null for another schedule's.
    std::shared_ptr<TCommInstalmentElement> OwnRow(const Ref<IInstallmentElement>& row);

    std::shared_ptr<TCommInstalmentElement> first_;
    TInstalmentSource source_;
    int hash_ = 0;
};
