// The charge-detail lists: the charges customers agreed to pay with their
// hosts, one line per charge line of a charge agreement, the agreement's
// number, sale place, host and customer repeated on each of its lines; for
// this week, this month, the prior month and this year of the business date,
// a chosen year, and all agreements. The SELECT reads the agreements; each
// agreement hands out its lines, which the list shows. A line reads its
// charge from the agreement's charge set, parsed once per agreement when a
// line of it is first shown.
#pragma once

#include "core/AccountBookElement.h"
#include "core/DateRanges.h"
#include "core/OrvikDataView.h"
#include "product/RowSetInterfaces.h"
#include "product/TavDataViewDocuments.h"
#include "reports/ReportCollection.h"

// A charge agreement read by the lists (the field list its kind declares).
class THostChargeAgreementWithChildElement : public TReportRow, public virtual IWithChildElement {
public:
    TOrvikDataView::TVoucherPrem Prem;
    int AttachmentCnt = 0;
    TTavDataView::HostChargeAgreement Record;

    // Column i of the charge agreement's declared field list.
    void SetValue(int index, const QVariant& value);
    // A new list of the agreement's lines, one per row of its charge set.
    Ref<IInterfaceList> GetChildren() override;
    QVariant GetValue(int) override { return QString(); }

    // The charge row at `index` of the set; none past its rows.
    Ref<IHostChargeRow> ChargeRow(int index);
    // The charge agreement document; none while the book has no such kind.
    Ref<IInterface> Agreement();

    QString SalePlaceText() { return SalePlaceCaption(Record.SalePlace_IID); }
    QString CustText() { return CustName(Record.Cust_IID); }
    QString ModelText() { return ModelName(Record.Host_IID); }
    QString SerialText() { return SerialNumber(Record.Host_IID); }

protected:
    const QList<TReportColumn>& Columns() const override;

private:
    bool setRead_ = false;
    QList<Ref<IInterface>> rows_;
};

// One charge line of an agreement.
class THostChargeAgreementRow : public TReportRow, public virtual IShortCutElement {
public:
    THostChargeAgreementRow(const Ref<THostChargeAgreementWithChildElement>& agreement, int line);

    int GetLine() const { return line_; }
    // The line's charge kind (IHostChargeElement) and amount.
    Ref<IHostChargeElement> GetCharge();
    Currency GetAmount();

    QVariant GetValue(int index) override;
    // IShortCutElement: the charge agreement.
    Ref<IInterface> GetTarget() override { return agreement_->Agreement(); }
    QString GetCaption() override { return QString(); }
    // The charge kind's IID; null when the line has none.
    QUuid GetIID() override;

protected:
    const QList<TReportColumn>& Columns() const override;

private:
    Ref<THostChargeAgreementWithChildElement> agreement_;
    int line_;
};

class THostChargeAgreementWithChildCollection : public TDBWithChildReadAbleCollection,
                                                public virtual IColumnUniqueElement {
public:
    // `prefix` comes before `suffix` in the caption ("本周" + "主机费用清单").
    THostChargeAgreementWithChildCollection(const QUuid& iid, const QString& prefix,
                                            const QString& suffix = QStringLiteral("主机费用清单"));

    static QString ColumnList();
    QString GetCaption() override { return prefix_ + suffix_; }
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("台帐"); }
    QString GetItemTypeName() override { return QStringLiteral("主机费用明细"); }
    QString GetHref() override;
    QString GetIconUrl() override { return ReportIconUrl(QStringLiteral("FOLDER_REPORT.BMP")); }
    QUuid GetIID() override { return TDBWithChildReadAbleCollection::GetIID(); }
    QString GetColumnOptionKey() override { return GetColumnKey(); }
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;

protected:
    // The statuses, and the range of the ranged lists.
    virtual QStringList Conditions();
    // Each read gives its agreements (and their lines) one new set of
    // look-ups: sale places, customers, models and charge kinds are looked
    // up once per read, not once per agreement.
    std::unique_ptr<TSqlCollectionOpBase> NewReadOp() override;

private:
    QString prefix_, suffix_;
    std::shared_ptr<TReportLookUps> lookUps_;
};

// A list of the agreements dated in a range, which SetRange fills before
// every read.
class TBetweenandHostChargeWithChildAgreement : public THostChargeAgreementWithChildCollection,
                                                public virtual IDateRelateObject {
public:
    using THostChargeAgreementWithChildCollection::THostChargeAgreementWithChildCollection;
    // "From <start> To <end>" in short dates.
    QString GetHint() override;
    virtual void SetRange() = 0;
    const TDateRange& Range() const { return range_; }

protected:
    QStringList Conditions() override;
    QDateTime BusinessDate();
    TDateRange range_;
};

class TThisWeekHostChargeWithChildAgreement : public TBetweenandHostChargeWithChildAgreement {
public:
    TThisWeekHostChargeWithChildAgreement();
    void SetRange() override;
};

class TThisMonthHostChargeWithChildAgreement : public TBetweenandHostChargeWithChildAgreement {
public:
    TThisMonthHostChargeWithChildAgreement();
    void SetRange() override;
};

class TPriorMonthHostChargeWithChildAgreement : public TBetweenandHostChargeWithChildAgreement {
public:
    TPriorMonthHostChargeWithChildAgreement();
    void SetRange() override;
};

class TThisYearHostChargeWithChildAgreement : public TBetweenandHostChargeWithChildAgreement {
public:
    TThisYearHostChargeWithChildAgreement();
    void SetRange() override;
};

// A chosen range (the year parameter's list): a new IID and no link.
class TDateRangeHostChargeAgreement : public TBetweenandHostChargeWithChildAgreement {
public:
    TDateRangeHostChargeAgreement(const TDateRange& range, const QString& caption);
    void SetRange() override { range_ = given_; }
    QString GetHref() override { return QString(); }

private:
    TDateRange given_;
};

class TAllHostChargeWithChildAgreement : public THostChargeAgreementWithChildCollection {
public:
    TAllHostChargeWithChildAgreement();
};
