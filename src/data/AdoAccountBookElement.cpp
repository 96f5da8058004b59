/*
 * Looks up settings rows and document log rows over the book's own connection and hands them out
 * as elements. Each lookup answers null without a connection, and null is also the fallback given
 * to Guarded, so a caller cannot tell a missing row from a failed read.
 */
#include "data/AdoAccountBookElement.h"

#include "data/DataLog.h"
#include "data/VarFiled.h"
#include "data/VoucherLog.h"

Ref<IInterface> TAdoAccountBookElement::GetVarField(const QString& name, bool create)
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        auto conn = GetDataConn();
        if (!conn)
            return nullptr;
        auto field = std::make_shared<TVarFiled>(conn);
        if (field->FindByName(name)) {
            field->ReadALL();
            return field;
        }
        // Reached only when no row has the name; the created row is returned without a load.
        if (create && field->CreateRow(name))
            return field;
        return nullptr;
    });
}

Ref<IInterface> TAdoAccountBookElement::GetVarFieldByIID(const QUuid& id)
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        auto conn = GetDataConn();
        if (!conn)
            return nullptr;
        auto field = std::make_shared<TVarFiled>(conn, id);
        return field->ReadALL() == S_OK ? field : nullptr;
    });
}

Ref<IInterface> TAdoAccountBookElement::GetVoucherLog(const QUuid& document, const QUuid& kind)
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        auto conn = GetDataConn();
        // Make can yield null, so the log is tested together with the connection before the read.
        auto log = TVoucherLog::Make(kind, document);
        if (!conn || !log)
            return nullptr;
        return log->Read(*conn) == S_OK ? log : nullptr;
    });
}
