/*
 * Walks the rows of a task once and gives each record its index as its Frequency, after both
 * operations of the right have been checked. A failed row is counted and the walk goes on; a stop
 * from the progress window ends it, and nothing here takes back the rows already done.
 */
#include "basic/RegisterOrder.h"

#include "basic/BasicLog.h"
#include "basic/TavBaseElement.h"
#include "core/NoPowerOp.h"
#include "core/Program.h"
#include "grid/CellsetRoutines.h"

HResult SaveRegisterOrder(IInterface* owner, const TRegisterOrderTask& task)
{
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        if (!LoggedUserHolds(owner, task.Right, 3) || !LoggedUserHolds(owner, task.Right, 0)) {
            ShowNoRightMessage(owner, QStringLiteral("设置数据默认顺序"));
            return S_FALSE;
        }
        auto program = GetProgram();
        auto progress = program ? program->NewProgressCallback() : nullptr;
        if (progress)
            progress->BeginTask(task.TaskText);
        const int n = static_cast<int>(task.Rows.size());
        TReportClock clock;
        bool stopped = false;
        int failed = 0;
        for (int i = 0; i < n && !stopped; ++i) {
            // A row whose statement fails keeps its old position; the others are still written.
            auto record = std::dynamic_pointer_cast<TTavBaseElement>(task.Rows[i]);
            // Rows that are not records still use up an index, so the stored numbers can have
            // gaps. With n = 5, row 1 gets 1, or 5 - 1 - 1 = 3 when descending.
            if (record && task.IsRecord && task.IsRecord(record.get()))
                if (record->SetFrequency(task.Descending ? n - 1 - i : i) != S_OK)
                    ++failed;
            if (progress && clock.Due(100, true)) {
                progress->SetProgress(unsigned(i), unsigned(n), task.ProgressText);
                stopped = progress->IsStopped();
            }
        }
        if (progress)
            progress->EndTask();
        // Failures come before the stop: a walk that had both answers E_FAIL.
        if (failed > 0) {
            qCWarning(lcBasic()) << "SaveRegisterOrder:" << failed << "rows kept their old positions";
            return E_FAIL;
        }
        return stopped ? S_FALSE : S_OK;
    });
}
