/*
 * Turns flow-log rows into items for two lists: turns that still wait for a reply and turns
 * already answered. SetFieldFromRow fills the fields by column position, and each list class
 * serves them by index, so its captions, values and flags must agree on that index. The kind's
 * caption and the request's maker and first save are not in the row; they are fetched through the
 * account book on first use and then kept. The book is held weakly, so a lookup first made after
 * it is gone finds nothing.
 */
#include "data/FlowElement.h"

#include <cstdlib>

#include "core/ActionEvent.h"
#include "platform/CaughtException.h"
#include "core/CellBits.h"
#include "core/DateRanges.h"
#include "core/OrvikDataView.h"
#include "core/ViewElement.h"
#include "data/DataLog.h"
#include "data/RvAccountBookElement.h"
#include "data/RvDatabaseModel.h"
#include "data/VoucherLog.h"

// ---- TFlowElement ---------------------------------------------------------------------------------

const TRowColumns<TFlowElement>& TFlowElement::Columns()
{
    // The order has to follow the select, since values are matched by position. A column added to
    // the query but not here would shift each later field by one.
    static const TRowColumns<TFlowElement> columns = TRowColumns<TFlowElement>()
        .Identity("IID")
        ("VIID", &TFlowElement::viid_)
        ("VtypeIID", &TFlowElement::vtypeIID_)
        ("ReqHref", &TFlowElement::reqHref_)
        ("ReqFrom", &TFlowElement::reqFrom_)
        ("ReqTitle", &TFlowElement::reqTitle_)
        ("EstablishTime", &TFlowElement::establishTime_)
        ("ModifiedTime", &TFlowElement::modifiedTime_)
        ("DoStatus", &TFlowElement::doStatus_)
        ("Completed", &TFlowElement::completed_);
    return columns;
}

const TRowColumns<TFlowElement>& TFlowElement::HandledColumns()
{
    // HandlingStatus comes eleventh, at index 10, after the ten shared columns. Its setter also
    // raises a flag, so that GetReplyStatus can tell a status that was read from the default and
    // otherwise falls back to DoStatus.
    static const TRowColumns<TFlowElement> columns = TRowColumns<TFlowElement>()
        .Append(Columns())
        .Bound("HandlingStatus", [](TFlowElement& flow, const QVariant& value) {
            flow.handlingStatus_ = FieldValue::ToInt(value);
            flow.hasHandlingStatus_ = true;
        });
    return columns;
}

void TFlowElement::SetFieldFromRow(const TRowValues& row)
{
    // The longer column set serves both lists: a waiting row ends after ten columns, so the
    // HandlingStatus setter does not run for it.
    HandledColumns().ReadRow(*this, row);
    SetLoaded(true);
}

QString TFlowElement::KindCaptionOf(const Ref<IInterface>& book, const QUuid& kind)
{
    auto sqlBook = query<ISqlAccountBookElement>(book);
    auto model = sqlBook ? query<IDataBaseModel>(sqlBook->GetDataBaseModel()) : nullptr;
    return model ? model->GetCaption(kind) : QString();
}

Ref<IInterface> TFlowElement::RequestOf(const Ref<IInterface>& book, const QUuid& kind, const QUuid& request)
{
    auto rvBook = query<IRvAccountBookElement>(book);
    return rvBook && !request.isNull() ? rvBook->GetVoucher(kind, request) : nullptr;
}

QString TFlowElement::GetKindCaption()
{
    if (!kindCaptionRead_) {
        // The flag goes up before the lookup, so a lookup that fails or finds nothing is not
        // repeated each time the list asks for the text.
        kindCaptionRead_ = true;
        GuardedRun(lcData(), [&] {
            kindCaption_ = KindCaptionOf(GetAccountBook(), vtypeIID_);
        });
    }
    return kindCaption_;
}

Ref<IInterface> TFlowElement::GetTarget()
{
    // Unlike the kind's caption, the request is not kept: each call asks the book again.
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&] {
        return RequestOf(GetAccountBook(), vtypeIID_, viid_);
    });
}

void TFlowElement::LoadNewLog()
{
    if (newLogRead_)
        return;
    newLogRead_ = true;
    GuardedRun(lcData(), [&] {
        auto book = query<IOrvikAccountBookElement>(GetAccountBook());
        if (auto log = book ? query<ILogItem>(book->GetVoucherLog(viid_, NewLogKind)) : nullptr) {
            newLogUser_ = log->GetUserName();
            newLogTime_ = log->GetEstablishTime();
        }
    });
}

QString TFlowElement::NewLogUserName()
{
    LoadNewLog();
    return newLogUser_;
}

QDateTime TFlowElement::NewLogTime()
{
    LoadNewLog();
    // Without a valid time from the log, the turn's own start time stands in for the document's
    // date.
    return newLogTime_.isValid() ? newLogTime_ : establishTime_;
}

// ---- TToHandingFlowElement -----------------------------------------------------------------------

namespace {

// Eight captions in the index order of GetValue. The bound 8 in GetColumnCaption, GetColumnFlags
// and GetColumnCount has to change together with this table.
const char* const kToHandingCaptions[] = {"申请方",       "待批复事宜", "类型",       "快速处理",
                                          "上序审批时间", "已拖办时间", "申请制单人", "制单日期"};

const char* const kHandedCaptions[] = {"申请方",   "待批复事宜", "类型",       "传递时间", "处理时间",
                                       "处理时长", "批复意见",   "申请制单人", "制单日期"};

}  // namespace

QString TToHandingFlowElement::GetColumnCaption(int index)
{
    return index >= 0 && index < 8 ? QString::fromUtf8(kToHandingCaptions[index]) : QString();
}

qint64 TToHandingFlowElement::DelayedHours(const QDateTime& now) const
{
    if (!GetEstablishTime().isValid())
        return 0;
    // Integer division drops the started hour: 2 h 59 min is 10740 seconds and gives 2. The
    // absolute value keeps a start time ahead of the local clock from showing as negative.
    return std::llabs(GetEstablishTime().secsTo(now)) / 3600;
}

QVariant TToHandingFlowElement::GetValue(int index)
{
    switch (index) {
    case 0: return GetReqFrom();
    case 1: return GetReqTitle();
    case 2: return GetKindCaption();
    case 3: return handled_ ? QStringLiteral("已审批") : QStringLiteral("处理...");
    case 4: return GetEstablishTime();
    case 5: return DelayedHours(QDateTime::currentDateTime());
    case 6: return NewLogUserName();
    case 7: return NewLogTime();
    default: return QVariant();
    }
}

QVariant TToHandingFlowElement::GetDisplayValue(int column)
{
    if (column != 3)
        return GetColumnCaption(column);
    // Made on first request and reused. The lambda captures nothing and takes the row from its
    // argument, so it holds no bare pointer to the row.
    if (!quickAction_)
        quickAction_ = NewSelfCommand(SelfRef(), [](const Ref<IInterface>& element) {
            if (auto row = std::dynamic_pointer_cast<TToHandingFlowElement>(element))
                row->QuickHandle();
        });
    return InterfaceToVariant(quickAction_);
}

int TToHandingFlowElement::GetColumnKind(int index)
{
    return index >= 5 ? -1 : 0;
}

unsigned TToHandingFlowElement::GetColumnFlags(int index)
{
    switch (index) {
    case 1: return CellBit::Text | CellBit::NoSpareWidth;
    case 3: return handled_ ? CellBit::Text : CellBit::Text | CellBit::CellLink;
    case 4:
    case 7: return CellBit::DateTime;
    case 5: return CellBit::Number;
    default: return index >= 0 && index < 8 ? CellBit::Text : 0u;
    }
}

void TToHandingFlowElement::QuickHandle()
{
    GuardedRun(lcData(), [&] {
        auto request = query<IRequestElement>(GetTarget());
        if (!request)
            return;
        // The list may be older than the request's state, so the request is asked before the reply
        // opens. This branch does not set handled_; a later call does, if the request no longer
        // waits by then.
        if (request->IsWaitingForCurrentUser())
            request->HandleRequest();
        else
            handled_ = true;
    });
}

// ---- THandedFlowElement -------------------------------------------------------------------------

QString THandedFlowElement::GetColumnCaption(int index)
{
    return index >= 0 && index < 9 ? QString::fromUtf8(kHandedCaptions[index]) : QString();
}

QString THandedFlowElement::ReplyText(int status)
{
    static const char* const texts[] = {"同意", "不同意", "弃权", "加签", "退回重新处理", "暂停处理"};
    // The index is the FlowReply code. A turn not replied yet carries -1 and gets an empty text,
    // as does a code above 5.
    return status >= 0 && status < 6 ? QString::fromUtf8(texts[status]) : QString();
}

QVariant THandedFlowElement::GetValue(int index)
{
    switch (index) {
    case 0: return GetReqFrom();
    case 1: return GetReqTitle();
    case 2: return GetKindCaption();
    case 3: return GetEstablishTime();
    case 4: return GetModifiedTime();
    case 5: return FormatElapsedTime(GetEstablishTime(), GetModifiedTime());
    case 6: return ReplyText(GetReplyStatus());
    case 7: return NewLogUserName();
    case 8: return NewLogTime();
    default: return QVariant();
    }
}

int THandedFlowElement::GetColumnKind(int index)
{
    return index >= 7 ? -1 : 0;
}

unsigned THandedFlowElement::GetColumnFlags(int index)
{
    switch (index) {
    case 1: return CellBit::Text | CellBit::NoSpareWidth;
    case 8: return CellBit::DateTime;
    default: return index >= 0 && index < 9 ? CellBit::Text : 0u;
    }
}
