// The collection history of a debt plan (LDebtTraceLog): one row element
// per collection entry (a reminder, a repayment, a step of legal collection
// or the termination), and the read-only list of one plan's entries, newest
// first in the grid (two entries of one day by the later-recorded first);
// its HTML shows the blocks oldest first.
#pragma once

#include "core/ListItemInterfaces.h"
#include "core/SmartElement.h"
#include "crm/CrmLogList.h"
#include "product/TavDataViewCrm.h"

class TCRMDebtElement;

class TDebtTraceLog : public TInterfacedElement,
                      public virtual IUniqueObject,
                      public virtual IInnerHtmlElement,
                      public virtual IPriorityListItem {
public:
    using TRecord = TTavDataView::CRMDebt::Trace;
    static const char* const FieldList;

    TRecord& Record() { return record_; }
    QUuid GetIID() override { return record_.IID; }
    // Our people, the way chosen, when it was recorded, the explanation (escaped).
    HResult GetInnerHtml(QString& text) override;
    int GetColumnCount() override { return 16; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    // Hidden by default: grade, court, law firm, lawyer, amount, next date, recorder.
    int GetColumnKind(int index) override;
    unsigned GetColumnFlags(int index) override;

private:
    TRecord record_;
};

class TDebtTraceList : public TCrmLogList {
public:
    static const QUuid ListIID;

    explicit TDebtTraceList(const std::shared_ptr<TCRMDebtElement>& plan);

    QString GetCaption() override { return QStringLiteral("拜访历史记录"); }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    HResult GetHtml(QString& text) override { return GetHtmlOldestFirst(text); }

protected:
    QUuid OwnerIID() override;

private:
    std::weak_ptr<TCRMDebtElement> plan_;
    QUuid planIID_;
};
