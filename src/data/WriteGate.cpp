#include "data/WriteGate.h"

#include "data/DataConn.h"
#include "data/DataLog.h"
#include "platform/StrayWriteListener.h"

namespace {

// The head of a statement for the log: enough to find the path that wrote it.
QString StatementHead(const QString& sql)
{
    constexpr qsizetype kHead = 300;
    const QString text = sql.simplified();
    return text.size() > kHead ? text.left(kHead) + QStringLiteral(" …") : text;
}

} // namespace

HResult TWriteGate::Run(ISqlDataConn& conn, const std::function<HResult()>& work)
{
    if (!work)
        return E_FAIL;
    const std::shared_ptr<TWriteDoors> doors = conn.WriteDoors();
    return conn.RunWriteTransaction([&]() -> HResult {
        // Open while the transaction is: the writes of `work` are the gate's.
        struct Open {
            TWriteDoors* doors;
            explicit Open(TWriteDoors* d) : doors(d)
            {
                if (doors)
                    ++doors->gate_;
            }
            ~Open()
            {
                if (doors)
                    --doors->gate_;
            }
        } open(doors.get());
        return work();
    });
}

bool TWriteGate::IsOpen(ISqlDataConn& conn)
{
    const std::shared_ptr<TWriteDoors> doors = conn.WriteDoors();
    return !doors || doors->GateOpen();
}

QString TWriteGate::StrayWriteText()
{
    return QStringLiteral("a write outside the checked write path was refused");
}

bool TWriteGate::Admits(ISqlDataConn& conn, const QString& sql)
{
    const std::shared_ptr<TWriteDoors> doors = conn.WriteDoors();
    if (!doors || doors->AnyOpen())
        return true;
    const QString why = StrayWriteText() + QStringLiteral(": ") + StatementHead(sql);
    qCCritical(lcData()).noquote() << why;
    GuardedRun(lcData(), [&] { TellStrayWrite(why); });
    return false;
}

TBookkeepingScope::TBookkeepingScope(ISqlDataConn& conn, TBookkeeping) : doors_(conn.WriteDoors())
{
    if (doors_)
        ++doors_->bookkeeping_;
}

TBookkeepingScope::~TBookkeepingScope()
{
    if (doors_)
        --doors_->bookkeeping_;
}
