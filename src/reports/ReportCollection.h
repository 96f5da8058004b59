// What every report shares: a read-only list over one report view of the
// book, its fixed IID, title, category and link into the folder that lists
// it, the logged-in user's sale-place condition, and the rows it makes (one
// value element per row of the view, its columns answered by index from a
// table of captions, cell kinds and default layout). A report never writes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include "core/CellBits.h"
#include "core/CellSetInterfaces.h"
#include "core/Currency.h"
#include "core/ListItemInterfaces.h"
#include "core/SmartElement.h"
#include "data/DBCollection.h"
#include "data/SqlCollectionOp.h"

class ITavAccountBookElement;
class IHostElement;
class ISqlDataConn;

// The folders that list the reports, and the rights that guard them.
namespace ReportFolders {
inline const QUuid HostStorage{QStringLiteral("{80D0F53D-300A-4DF8-A06B-4B8954D4DD4F}")};
inline const QUuid ReceivePayAble{QStringLiteral("{DB37D814-152A-450A-AAED-19BA73E52189}")};
inline const QUuid HostChargeWithChild{QStringLiteral("{C842905F-0DCA-4901-B4D4-DF4AC32062A6}")};
// "主机经营图表", also the GUID of the business reports right.
inline const QUuid BizChart{QStringLiteral("{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}")};
// The type of the business chart folder and of its year folders.
inline const QUuid BizChartType{QStringLiteral("{2FA1D615-CEA0-4B52-A667-A88AA011AADB}")};
} // namespace ReportFolders

namespace ReportRights {
// Operations 0 "本区域", 1 "全公司".
inline const QUuid HostStorage{QStringLiteral("{80D0F53D-300A-4DF8-A06B-4B8954D4DD4F}")};
inline const QUuid ReceiveAble{QStringLiteral("{E557D67F-03A9-46A5-80D6-B3BE9E3C560A}")};
// Operations 0 "应付明细", 1 "应付图表".
inline const QUuid PayAble{QStringLiteral("{05D009FE-7787-471A-9CDB-994F295E52D4}")};
// Operations 0 "经营月报", 1 "经营年报", 2 "分析图表".
inline const QUuid BizReport{QStringLiteral("{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}")};
inline constexpr int MonthReport = 0;
inline constexpr int YearReport = 1;
inline constexpr int AnalysisCharts = 2;
inline constexpr int Local = 0;
inline constexpr int Company = 1;
} // namespace ReportRights

// The text of a sale's pay style: 0 "全款销售" … 5 "融资租赁.低首付", else "未知".
QString ReportPayStyleText(int payStyleEx);
// "res://<resource library>/<name>" of the program's resource library.
QString ReportIconUrl(const QString& name);

// One column of a report row: caption, cell kind and whether the column is
// in the default layout.
struct TReportColumn {
    const char* Caption;
    quint32 Kind;
    bool Shown;
};

// The elements the rows of one read name (sale places, customers, banks),
// each looked up through the book once and shared by the rows of that read:
// a report of many rows asks the book once per element, not once per row
// and painted cell. The next read starts a new set, so it sees what changed.
class TReportLookUps {
public:
    enum TKind { SalePlaces, Custs, Banks, Models, HostCharges, KindCount };
    Ref<IInterface> Find(TKind kind, const QUuid& id, const std::function<Ref<IInterface>(const QUuid&)>& find);

    // A host's saved serial number and model (none for a host not found).
    struct THostRecord {
        QString Serial;
        QUuid Model;
    };
    // The hosts the rows of a read show, in the order the rows were read:
    // the place answered is the row's note.
    int NoteHost(const QUuid& host);
    // The record of `host`, noted at `at`: read through `conn` when not yet
    // read, in one statement with those of the hosts noted after it (the
    // rows a screen shows next). Nothing when `at` is not the host's note
    // or the statement failed.
    std::optional<THostRecord> HostRecord(int at, const QUuid& host, ISqlDataConn& conn);

private:
    QHash<QUuid, Ref<IInterface>> found_[KindCount];
    std::vector<QUuid> hosts_;
    QHash<QUuid, THostRecord> hostRecords_;
};

// The read of a list whose rows share look-ups: each read starts `slot`
// on a new set, so its rows see what changed since the last read.
template <class TBaseOp>
class TReportLookUpsReadOp : public TBaseOp {
public:
    TReportLookUpsReadOp(IInterface* controller, std::shared_ptr<TReportLookUps>& slot) : TBaseOp(controller), slot_(slot) {}

protected:
    void BeforeRead(ISqlReadAbleCollection& hooks) override
    {
        TBaseOp::BeforeRead(hooks);
        slot_ = std::make_shared<TReportLookUps>();
    }

private:
    std::shared_ptr<TReportLookUps>& slot_;
};

// A report row: the account book of its report (not kept alive by the row),
// the columns of its family, and look-ups through the book: the host once
// per row, the other elements once per read of the report (or per row, for
// a row made outside a report's read).
class TReportRow : public TInterfacedElement, public virtual IPriorityListItem {
public:
    void SetAccountBook(const Ref<IInterface>& book) { book_ = book; }
    Ref<IInterface> GetAccountBook() const { return book_.lock(); }
    void SetLookUps(const std::shared_ptr<TReportLookUps>& lookUps) { lookUps_ = lookUps; }
    // The set of look-ups this row uses (made here when it has none yet),
    // for rows that belong to it.
    std::shared_ptr<TReportLookUps> GetLookUps();
    // Notes the host the row shows (ShownHost) in its look-ups, so that its
    // names are read with those of the rows that follow it.
    void NoteShownHost();

    // IPriorityListItem from Columns(): an index outside gives an empty
    // caption and value, the text kind and OutsidePriority().
    int GetColumnCount() override { return int(Columns().size()); }
    QString GetColumnCaption(int index) override;
    int GetColumnKind(int index) override;
    unsigned GetColumnFlags(int index) override;

protected:
    virtual const QList<TReportColumn>& Columns() const = 0;
    virtual int OutsidePriority() const { return -1; }
    // The host whose model and serial number the row shows, once its values
    // are set; none for a row that shows no host's names.
    virtual QUuid ShownHost() const { return QUuid(); }
    bool InRange(int index) const { return index >= 0 && index < int(Columns().size()); }

    Ref<ITavAccountBookElement> Book();

    // Cached look-ups by GUID (asked again when the GUID differs); a host's
    // charge kind, shared by the rows of a read like the other registers.
    Ref<IInterface> SalePlace(const QUuid& id);
    Ref<IInterface> Cust(const QUuid& id);
    Ref<IHostElement> Host(const QUuid& id);
    Ref<IInterface> Bank(const QUuid& id);
    Ref<IInterface> HostCharge(const QUuid& id);
    // Their texts; empty when the element is not found.
    QString SalePlaceCaption(const QUuid& id);
    QString CustName(const QUuid& id);
    QString BankName(const QUuid& id);
    QString ModelName(const QUuid& host);
    QString SerialNumber(const QUuid& host);
    // The host's newest live document of `kind` as a view (the no-rights page
    // when the user may not see it); none without a host.
    Ref<IInterface> HostDocumentView(const QUuid& host, const QUuid& kind);

    static QVariant MoneyCell(Currency amount) { return QVariant::fromValue(amount); }
    // A date cell, empty for an unset date.
    static QVariant DateCell(const QDateTime& value);

private:
    struct TCached {
        QUuid Id;
        bool Asked = false;
        Ref<IInterface> Element;
    };
    // A host's model and serial number, read by themselves: a list shows
    // them for each of its rows, which should not load each whole host.
    struct THostNames {
        QUuid Id;
        bool Asked = false;
        QString Model;
        QString Serial;
    };
    const THostNames& HostNames(const QUuid& host);
    Ref<IInterface> LookUp(TCached& cache, const QUuid& id, const std::function<Ref<IInterface>(const QUuid&)>& find);
    Ref<IInterface> Shared(TReportLookUps::TKind kind, const QUuid& id,
                           const std::function<Ref<IInterface>(const QUuid&)>& find);

    std::weak_ptr<IInterface> book_;
    std::shared_ptr<TReportLookUps> lookUps_;
    TCached host_;
    THostNames hostNames_;
    int hostNote_ = -1;
};

// A report: one SELECT over one view, its rows made by CreateElementFromRow.
class TReportCollection : public TDBReadAbleCollection {
public:
    // Links: "<folder>.folders[<iid>]", or with upper-case "FOLDERS"; no
    // folder gives no link.
    enum class TLinkWord { Lower, Upper };
    TReportCollection(const QUuid& iid, const QString& category, const QUuid& folder = QUuid(),
                      TLinkWord word = TLinkWord::Lower);

    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return category_; }
    QString GetHref() override;
    QString GetIconUrl() override { return ReportIconUrl(QStringLiteral("FOLDER.BMP")); }

    Ref<ITavAccountBookElement> TavBook();
    // The logged-in user's sale-place condition over the rows of documents
    // of `kind`, from the kind's declaration (TVoucherScope::Condition):
    // "(1=1)" for every place, "(1=0)" for none (and without a logged-in user).
    QString KindSalePlaceCondition(const QUuid& kind);
    // The same over columns that name a host's holder (the stock lists).
    QString SalePlaceCondition(const QStringList& columns);
    // Whether the logged-in user's sale places hold the place (always for a
    // user of every place): the figures of one sale place are his to see.
    bool SeesSalePlace(const QUuid& salePlace);
    QString SalePlaceCondition(const QString& column) { return SalePlaceCondition(QStringList{column}); }
    QString GuidLiteral(const QUuid& id);

protected:
    // Makes a row of type T bound to the report's book and fills it by
    // column index (Null values are skipped).
    template <class T>
    HResult MakeRow(const TRowValues& row, Ref<IInterface>& element)
    {
        auto item = std::make_shared<T>();
        item->SetAccountBook(GetAccountBook());
        item->SetLookUps(LookUps());
        for (int i = 0; i < row.size(); ++i)
            if (!row[i].isNull())
                item->SetValue(i, row[i]);
        item->NoteShownHost();
        element = std::static_pointer_cast<IPriorityListItem>(item);
        return S_OK;
    }

    // The look-ups the rows of the current read share.
    std::shared_ptr<TReportLookUps> LookUps();
    // Each read makes its rows with a new set of look-ups.
    std::unique_ptr<TSqlCollectionOpBase> NewReadOp() override;

private:
    QString category_;
    QUuid folder_;
    TLinkWord word_;
    std::shared_ptr<TReportLookUps> lookUps_;
};

// The lists of a family that share one saved column layout, keyed by the
// class name of their row.
template <class TBase>
class TKeyedReport : public TBase, public virtual IColumnUniqueElement {
public:
    using TBase::TBase;
    QUuid GetIID() override { return TBase::GetIID(); }
    QString GetColumnOptionKey() override { return RowClassName(); }
    QString GetColumnKey() override { return RowClassName(); }

protected:
    virtual QString RowClassName() = 0;
};
