/*
 * Shows the gradings of one customer as six-column rows and stores them in LCustLevalLog. The list
 * turns each row it reads into a TLevalLog, which answers the grid from record_ and edits itself
 * through the grade form. Insert and edit share GradeColumns; the key, the customer and the user
 * are added by the insert alone, so an edit leaves them as they are.
 */
#include "crm/LevalLog.h"

#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "crm/CrmLog.h"
#include "crm/FmCRMRelationshipLeval.h"
#include "hosts/ColumnValues.h"
#include "product/TavImageListManager.h"

const QUuid TLevalList::ListIID{QStringLiteral("{3FB40695-FA35-4655-A39A-9E175B238D03}")};

namespace {

// The ten columns the grade form fills.
TColumnValues GradeColumns(ISqlDataConn& conn, const TLevalLog::TRecord& r)
{
    // A field added to the grade form must be added here to be stored; it then reaches both the
    // insert and the edit. The connection turns each value into SQL text, so quotes in the free
    // texts need no handling here.
    return {{QStringLiteral("Leval"), conn.IntToSql(r.Leval)},
            {QStringLiteral("InfoTxt"), conn.QuotedStr(r.InfoTxt)},
            {QStringLiteral("TraceDate"), conn.DateTimeToSql(r.TraceDate)},
            {QStringLiteral("LinkMan_IID"), conn.GuidToSql(r.LinkMan_IID)},
            {QStringLiteral("LinkMan_Name"), conn.QuotedStr(r.LinkMan_Name)},
            {QStringLiteral("LinkMansTxt"), conn.QuotedStr(r.LinkMansTxt)},
            {QStringLiteral("LinkMansXml"), conn.QuotedStr(r.LinkMansXml)},
            {QStringLiteral("LinkMansCnt"), conn.IntToSql(r.LinkMansCnt)},
            {QStringLiteral("bNextTrace"), conn.BoolToSql(r.bNextTrace)},
            {QStringLiteral("NextTraceDate"), conn.DateTimeToSql(r.NextTraceDate)}};
}

} // namespace

QUuid TLevalLog::GetTypeIID()
{
    return TTavImageListManager::CustGradeRowType;
}

QString TLevalLog::GetColumnCaption(int index)
{
    // The order must match the cases of GetValue and the date columns 0 and 5 in GetColumnFlags.
    // The bound repeats the array's length and keeps an index outside 0 to 5 from reading past it.
    static const char* const captions[] = {"日期", "评级", "评定人", "说明", "记录人", "记录时间"};
    return index >= 0 && index < 6 ? QString::fromUtf8(captions[index]) : QString();
}

QVariant TLevalLog::GetValue(int index)
{
    switch (index) {
    case 0: return record_.TraceDate;
    case 1: return record_.GetLevalText();
    case 2: return record_.LinkMansTxt;
    case 3: return record_.InfoTxt;
    case 4: return record_.UserName;
    case 5: return record_.EstablishTime;
    default: return QVariant();
    }
}

unsigned TLevalLog::GetColumnFlags(int index)
{
    return index == 0 || index == 5 ? CellBit::DateTime : CellBit::Text;
}

HResult TLevalLog::Edit()
{
    return Guarded(lcCrm(), E_FAIL, [&]() -> HResult {
        // Permission comes before the form is built; any answer but S_OK goes back to the caller
        // unchanged.
        if (const HResult may = Ask(QStringLiteral("修改记录")); may != S_OK)
            return may;
        TFmCRMRelationshipLeval form(nullptr);
        form.SetAccountBook(Book());
        form.Load(record_);
        return EditThrough(
            form, [&] { return form.RunModal(false); },
            [&] {
                // The form fills a copy, so record_ still holds the values as loaded when
                // WriteEdit is called, and fields the form does not fill keep theirs.
                TRecord edited = record_;
                form.FillRecord(edited);
                return WriteEdit(edited, &GradeColumns);
            },
            QStringLiteral("客户评级"));
    });
}

QString TLevalLog::InsertSql(ISqlDataConn& conn, const TRecord& r)
{
    // The IID and the user are taken from the record as they stand, so the caller must have set
    // them before asking for the statement.
    TColumnValues values{{QStringLiteral("IID"), conn.GuidToSql(r.IID)},
                         {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                         {QStringLiteral("UserName"), conn.QuotedStr(r.UserName)},
                         {QStringLiteral("UserIID"), conn.GuidToSql(r.UserIID)}};
    values += GradeColumns(conn, r);
    return InsertColumns(conn, QStringLiteral("LCustLevalLog"), values);
}

// ---- The list --------------------------------------------------------------------------

TLevalList::TLevalList(const Ref<ICustElement>& cust, TCustRowEntry entry)
    : TCustLogList(ListIID, QStringLiteral("LCustLevalLog"), QStringLiteral("Cust_IID"), TLevalLog::FieldList(), cust,
                   std::move(entry))
{
}

HResult TLevalList::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    element = std::static_pointer_cast<IPriorityListItem>(NewRow<TLevalLog>(row));
    return S_OK;
}
