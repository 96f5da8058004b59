/*
 * Carries spreadsheet rows from the wizard into the target folder. A register's collection first
 * makes each row with PrepareRow() and FillTargets(); ImportRows() then opens one write in which
 * StoreRows() checks and saves the rows one by one, and afterwards hands the stored records to the
 * folder. The counters and cuts_ describe the last run only. UnmappedRequired() relies on
 * mapping_, which FillTargets() sets, so it makes sense only after the rows are read.
 */
#include "basic/ImportCollection.h"

#include "data/WriteGate.h"

#include "basic/BasicLog.h"
#include "basic/ImportRow.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "grid/CellsetRoutines.h"
#include "data/WriteGate.h"

TImportCollection::TImportCollection(const Ref<TTavDBPathFolder>& folder) : folder_(folder)
{
    SetIID(::NewGUID());
}

void TImportCollection::PrepareRow(TTavBaseElement& row)
{
    row.SetAccountBook(folder_->GetAccountBook());
    row.Prem().PathIID = folder_->GetIID();
}

void TImportCollection::FillTargets(TImportRowBase& row, const QVariantList& values, const QList<int>& mapping)
{
    mapping_ = mapping;
    // The index is the target and the entry is the sheet column: with mapping {2, -1, 0} and a row
    // of two values, target 0 is skipped because column 2 lies beyond the row, target 1 has no
    // column, and target 2 takes values[0].
    for (int target = 0; target < mapping.size(); ++target) {
        const int column = mapping[target];
        if (column < 0 || column >= values.size())
            continue;
        const QVariant& value = values[column];
        if (value.isValid() && !value.isNull())
            row.SetTargetValue(target, value.toString());
    }
}

QStringList TImportCollection::UnmappedRequired()
{
    auto items = GetItems();
    // Only the first row is asked, for its target declarations; an empty list yields no captions.
    auto* row = items && items->Count() > 0 ? dynamic_cast<TImportRowBase*>(items->Get(0).get()) : nullptr;
    QStringList captions;
    for (int target = 0; row && target < row->TargetCount(); ++target)
        if (row->TargetRequired(target) && mapping_.value(target, -1) < 0)
            captions << row->TargetCaption(target);
    return captions;
}

bool TImportCollection::StoreRow(TImportRowBase& row, IRWELement& store, QList<int>& cutRows)
{
    // The texts longer than their columns, which the save is about to cut.
    QList<int> cut;
    // Measured before the save, which shortens the texts; counted only once it succeeds, so a
    // failed row adds no cut.
    for (int target = 0; target < row.TargetCount(); ++target) {
        const int width = row.TargetWidth(target);
        if (width > 0 && row.TargetValue(target).toString().size() > width)
            cut << target;
    }
    if (store.Save() != S_OK)
        return false;
    for (int target : cut) {
        // Grows with zeros: a first cut at target 3 gives {0, 0, 0, 0}, then {0, 0, 0, 1}.
        if (cutRows.size() <= target)
            cutRows.resize(target + 1);
        ++cutRows[target];
    }
    return true;
}

HResult TImportCollection::StoreRows(QList<Ref<IInterface>>& stored, bool& stopped)
{
    auto program = GetProgram();
    auto progress = program ? program->NewProgressCallback() : nullptr;
    if (progress)
        progress->BeginTask(ImportTaskText());
    auto items = GetItems();
    const int n = items ? items->Count() : 0;
    TReportClock clock;
    QList<QUuid> saved;
    QList<int> cutRows;
    TImportRowBase* first = nullptr;
    for (int i = 0; i < n && !stopped; ++i) {
        auto element = items->Get(i);
        auto* row = dynamic_cast<TImportRowBase*>(element.get());
        auto* record = dynamic_cast<TTavBaseElement*>(element.get());
        auto store = query<IRWELement>(element);
        if (row && record && store && row->IsValid() && StoreRow(*row, *store, cutRows)) {
            saved << record->GetIID();
            first = first ? first : row;
        } else {
            ++skipped_;
        }
        if (progress && clock.Due(100, true)) {
            progress->SetProgress(unsigned(i), unsigned(n),
                                  ImportProgressText() + (record ? record->GetCaption() : QString()));
            stopped = progress->IsStopped();
        }
    }
    if (progress)
        progress->EndTask();
    if (stopped)
        return S_FALSE;
    // cutRows has entries only if some row was saved, and then first is set, so it can be
    // dereferenced here.
    for (int target = 0; target < cutRows.size(); ++target)
        if (cutRows[target] > 0)
            cuts_.append({first->TargetCaption(target), first->TargetWidth(target), cutRows[target]});
    // The stored rows as the folder's records (its list-row class).
    for (const QUuid& id : saved) {
        Ref<IInterface> record;
        if (folder_->GetRecordByIID(id, record) == S_OK && record)
            stored << record;
    }
    return S_OK;
}

HResult TImportCollection::ImportRows()
{
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        stored_ = skipped_ = 0;
        cuts_.clear();
        auto conn = folder_ ? folder_->GetDataConn() : nullptr;
        if (!conn)
            return E_FAIL;
        QList<Ref<IInterface>> stored;
        bool stopped = false;
        // One write of the gate: each row is its record's checked save.
        const HResult r = TWriteGate::Run(*conn, TCheckedWrite(), [&]() { return StoreRows(stored, stopped); });
        if (r != S_OK) {
            skipped_ = 0;
            cuts_.clear();
            return stopped ? S_FALSE : E_FAIL;
        }
        stored_ = static_cast<int>(stored.size());
        // Runs after the gate has returned S_OK, so the folder's lists receive no records from a
        // stopped or failed import.
        if (!stored.isEmpty())
            folder_->JoinRecords(stored);
        return S_OK;
    });
}
