#include "data/SqlBaseElementOp.h"

#include "core/BaseElement.h"
#include "core/EditFormRun.h"
#include "core/Program.h"
#include "data/DataLog.h"
#include "data/WriteGate.h"

namespace {

// True when the value is a number other than 0.
bool IsNonZeroCount(const QVariant& value)
{
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    return ok && n != 0;
}

}  // namespace

TSQLBaseElementOP::TSQLBaseElementOP(IInterface* element) : TSQLReadAbleElementOp(element)
{
    Q_ASSERT_X(dynamic_cast<ISqlBaseElement*>(element), "TSQLBaseElementOP", "不支持ISQLBaseElement");
}

Ref<ISqlBaseElement> TSQLBaseElementOP::BaseHooks()
{
    return query<ISqlBaseElement>(Controller());
}

int TSQLBaseElementOP::RunStatusSql(ISqlBaseElement& hooks, const QString& sql, int status)
{
    auto conn = ListDataConn(&hooks);
    if (!conn)
        return E_FAIL;
    const HResult r = TWriteGate::Run(*conn, [&] { return conn->ExecuteBatch(sql); });
    if (r == S_OK)
        hooks.SetStatus(status);
    return r;
}

int TSQLBaseElementOP::Hide()
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        auto h = BaseHooks();
        return h ? RunStatusSql(*h, h->GetHideSql(), BaseStatus::Disabled) : E_FAIL;
    });
}

int TSQLBaseElementOP::DisHide()
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        auto h = BaseHooks();
        return h ? RunStatusSql(*h, h->GetShowSql(), BaseStatus::InUse) : E_FAIL;
    });
}

bool TSQLBaseElementOP::CanDelete(QString& message)
{
    message.clear();
    return Guarded<bool>(lcData(), false, [&]() -> bool {
        auto h = BaseHooks();
        return h && h->CanDoAction(BaseCheck::Delete, message);
    });
}

int TSQLBaseElementOP::Delete(bool quiet)
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        auto h = BaseHooks();
        auto conn = h ? ListDataConn(h.get()) : nullptr;
        if (!conn)
            return E_FAIL;
        QString reason;
        if (!h->CanDoAction(BaseCheck::Delete, reason)) {
            if (!quiet)
                ProgramMessageBox(QStringLiteral("无法删除%1:%2\r\n\r\n请检查是否可删除").arg(h->GetCaption(), reason),
                                  QStringLiteral("删除%1提示").arg(h->GetTypeName()), MsgBox::IconStop);
            return S_FALSE;
        }
        if (!quiet
            && ProgramMessageBox(QStringLiteral("确认要删除%1\r\n警告:该操作不可恢复!").arg(h->GetCaption()),
                                 QStringLiteral("确认%1删除").arg(h->GetTypeName()), MsgBox::YesNo | MsgBox::IconWarning)
                   != MsgBox::IdYes)
            return S_FALSE;
        const QString sql = h->GetDeleteSql();
        const HResult r = TWriteGate::Run(*conn, [&] { return conn->ExecuteBatch(sql); });
        if (r == S_OK)
            h->SetStatus(-2);
        return r;
    });
}

int TSQLBaseElementOP::Edit()
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        auto h = BaseHooks();
        if (!h || h->GetIID().isNull())
            return E_FAIL;
        if (!(h->GetAllowedActions() & BaseAction::Edit)) {
            const int status = h->GetStatus();
            const QString text = status == BaseStatus::Voided     ? QStringLiteral("该基本信息%1已经作废,不能编辑")
                                 : status == BaseStatus::Disabled ? QStringLiteral("该基本信息%1已经停用,不能编辑")
                                                          : QStringLiteral("该基本信息%1不能编辑");
            ProgramMessageBox(text.arg(h->GetCaption()), ProgramTitle(), MsgBox::IconWarning);
            return E_FAIL;
        }
        auto editor = h->GetEditor();
        if (!editor || editor->ReadFrom(h->GetObject()) != S_OK)
            return E_FAIL;
        int flags = 0;
        return RunForm(*editor, false, flags);
    });
}

HResult TSQLBaseElementOP::RunForm(IEditUI& form, bool asNew, int& flags)
{
    auto h = BaseHooks();
    if (!h)
        return E_FAIL;
    const auto run = TEditFormRun::OfRecord(form, asNew, [this] { return Save(); }, h, [&h] {
        auto conn = ListDataConn(h.get());
        return conn ? conn->GetLastError() : QString();
    });
    return run.Run(form, h->GetObject(), flags);
}

bool TSQLBaseElementOP::ChangedSinceRead(ISqlBaseElement& hooks, ISqlDataConn& conn)
{
    const QString probe = hooks.GetUnchangedSql();
    if (probe.size() <= 5)
        return false;
    QVariant count;
    // A probe that cannot run says nothing: the update decides.
    return conn.QueryScalar(probe, count) == S_OK && !IsNonZeroCount(count);
}

HResult TSQLBaseElementOP::Save()
{
    return Guarded<HResult>(lcData(), E_FAIL, [&]() -> HResult {
        auto h = BaseHooks();
        auto conn = h ? ListDataConn(h.get()) : nullptr;
        if (!conn)
            return E_FAIL;
        h->CheckFields();
        QString sql;
        if (h->GetIID().isNull()) {
            h->SetElementIID(QUuid::createUuid());
            sql = h->GetInsertSql();
        } else {
            QVariant count;
            const HResult probe = conn->QueryScalar(h->GetExistsSql(), count);
            if (probe == E_FAIL)
                return E_FAIL;
            const bool exists = probe == S_OK && IsNonZeroCount(count);
            if (exists && ChangedSinceRead(*h, *conn)) {
                const QString caption = h->GetCaption();
                Synchronize(0, nullptr);
                ProgramMessageBox(QStringLiteral("该基本信息%1已被其它操作员更改\r\n操作已被中止!").arg(caption),
                                  ProgramTitle(), MsgBox::IconWarning);
                return S_FALSE;
            }
            sql = exists ? h->GetUpdateSql() : h->GetInsertSql();
        }
        const HResult r = TWriteGate::Run(*conn, [&] { return conn->ExecuteBatch(sql); });
        if (r != S_OK)
            return r;
        // The stored row (times and defaults) becomes the record's.
        Synchronize(0, nullptr);
        return S_OK;
    });
}
