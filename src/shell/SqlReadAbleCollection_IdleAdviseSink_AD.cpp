/*
 * Watches a list for new data by polling its modified-time query when idle. DoIdle takes the state
 * of the previous call and returns the next: 0 before a first reading, 1 when that reading found
 * no stamp, 2 once a stamp is held in stamp_. StampValue makes the query's result comparable as a
 * number, and Announce refreshes or marks the list and shows a notice.
 */
#include "shell/SqlReadAbleCollection_IdleAdviseSink_AD.h"

#include <QtDebug>

#include "core/FormatRoutines.h"
#include "core/Program.h"
#include "core/Syntax.h"
#include "core/ViewWindow.h"
#include "data/SqlAccountBookElement.h"
#include "data/SqlCollectionOp.h"
#include "shell/ShellLog.h"

TSqlReadAbleCollection_IdleAdviseSink_AD::TSqlReadAbleCollection_IdleAdviseSink_AD(const Ref<IInterface>& collection)
    : TIdleAdviseSink(collection.get()), collection_(collection)
{
}

bool TSqlReadAbleCollection_IdleAdviseSink_AD::StampValue(const QVariant& value, double& number)
{
    if (!value.isValid() || value.isNull())
        return false;
    const int type = value.metaType().id();
    // Dates become OLE day numbers, with the time as the fraction: noon on 1 January 1900 is 2.5.
    if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
        number = DateTimeToOleDate(VariantToDateTime(value));
        return true;
    }
    if (IsNumericVariant(value)) {
        number = VariantToDouble(value);
        return true;
    }
    const QString text = value.toString().trimmed();
    // Text is tried as a number before it is tried as a date, so digits that could pass for both
    // count as a number.
    if (TryTextToFloat(text, number))
        return true;
    QDateTime time;
    if (TryTextToDateTime(text, time)) {
        number = DateTimeToOleDate(time);
        return true;
    }
    // A stamp that is no number or date still tells "some data".
    number = 0;
    return true;
}

// Walks from the list over its account book to the connection; a missing link anywhere on the way
// gives null.
Ref<ISqlDataConn> TSqlReadAbleCollection_IdleAdviseSink_AD::Connection() const
{
    auto list = query<ISqlElement>(collection_);
    auto link = list ? list->GetAccountBookSyntax() : nullptr;
    auto book = query<ISqlAccountBookElement>(link ? link->GetAccountBook() : nullptr);
    return book ? book->GetDataConn() : nullptr;
}

std::int32_t TSqlReadAbleCollection_IdleAdviseSink_AD::DoIdle(std::int32_t state)
{
    auto conn = Connection();
    auto list = query<ISqlReadAbleCollection>(collection_);
    // Keeping the state makes the next idle call try again, with the old stamp still valid for
    // comparison.
    if (!conn || !list || !conn->IsAvailable())
        return state;
    const QString sql = list->GetModifiedTimeSql();
    // Text shorter than 16 characters is not run as a query, and the state stays as it is.
    if (sql.size() < 16)
        return state == 0 ? 0 : state;
    double value = 0;
    const bool present = StampValue(conn->QueryValue(sql), value);
    switch (state) {
    case 0:
        // The first reading is just the baseline, so data already there is not announced as new.
        if (!present)
            return 1;
        stamp_ = value;
        return 2;
    case 1:
        if (!present)
            return 1;
        // A stamp where there was none before means the empty list got its first data, so this is
        // announced whatever the value.
        stamp_ = value;
        Announce();
        return 2;
    case 2:
        // A stamp that disappears keeps the old one, so a later value is compared with the last
        // one known.
        if (!present)
            return 2;
        // A rise is announced; a fall just lowers the baseline. After 10, a reading of 8 is
        // silent, and 9 after that is announced.
        if (value > stamp_)
            Announce();
        stamp_ = value;
        return 2;
    default:
        return state;
    }
}

void TSqlReadAbleCollection_IdleAdviseSink_AD::Announce()
{
    GuardedRun(lcShell(), [&] {
        auto program = GetProgram();
        if (!program)
            return;
        auto element = query<IElement>(collection_);
        auto window = query<IViewWindow>(program->GetMainWindow());
        auto history = window ? window->GetCurrent() : nullptr;
        // Reached through window and history, so a current element implies that both are set.
        auto current = history ? history->GetCurrent() : nullptr;
        // The list, not another kind's list of the same IID.
        if (current && SameUniqueObject(current.get(), collection_.get()))
            window->RefreshView();
        else if (history)
            // Read again when the list is next visited.
            history->DeactivateSame(collection_);

        TMSNMSG notice;
        notice.Kind = NoticeKind::Information;
        notice.Title = element ? element->GetCaption() : QString();
        notice.Text = QStringLiteral("有新的数据");
        program->PopupMessage2(notice);
    });
}
