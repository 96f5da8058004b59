#include "data/AdoAccountBookElement.h"

#include "data/DataLog.h"
#include "data/VarFiled.h"
#include "data/VoucherLog.h"

Ref<IInterface> TAdoAccountBookElement::GetVarField(const QString& name, bool create)
{
    try {
        auto conn = GetDataConn();
        if (!conn)
            return nullptr;
        auto field = std::make_shared<TVarFiled>(conn);
        if (field->FindByName(name)) {
            field->ReadALL();
            return field;
        }
        if (create && field->CreateRow(name))
            return field;
        return nullptr;
    } catch (...) {
        LogCaughtException(lcData(), "TAdoAccountBookElement::GetVarField");
        return nullptr;
    }
}

Ref<IInterface> TAdoAccountBookElement::GetVarFieldByIID(const QUuid& id)
{
    try {
        auto conn = GetDataConn();
        if (!conn)
            return nullptr;
        auto field = std::make_shared<TVarFiled>(conn, id);
        return field->ReadALL() == S_OK ? field : nullptr;
    } catch (...) {
        LogCaughtException(lcData(), "TAdoAccountBookElement::GetVarFieldByIID");
        return nullptr;
    }
}

Ref<IInterface> TAdoAccountBookElement::GetVoucherLog(const QUuid& document, const QUuid& kind)
{
    try {
        auto conn = GetDataConn();
        auto log = TVoucherLog::Make(kind, document);
        if (!conn || !log)
            return nullptr;
        return log->Read(*conn) == S_OK ? log : nullptr;
    } catch (...) {
        LogCaughtException(lcData(), "TAdoAccountBookElement::GetVoucherLog");
        return nullptr;
    }
}
