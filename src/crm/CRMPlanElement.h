// What every CRM plan kind (relationship, intention, debt, host check)
// shares over its document base (a plan, or a host document for the host
// check): the registers it names, read once and kept; the commands of its
// card, whose completion callback follows their answer; the update of its
// row; and no columns of its own in the document lists.
#pragma once

#include <functional>

#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "hosts/ColumnValues.h"
#include "product/TavVoucher.h"

template <class Base>
class TCRMPlanOf : public Base {
public:
    // Runs a command of the card; an exception answers a failure. The
    // completion callback gets the answer.
    HResult RunCommand(const std::function<HResult()>& command)
    {
        HResult r = E_FAIL;
        try {
            r = command();
        } catch (...) {
            LogCaughtException(lcCrm(), "CRM plan command");
            r = E_FAIL;
        }
        this->MenuActionDone(nullptr, r);
        return r;
    }

    int GetOwnColumnCount() override { return 0; }
    QString GetOwnColumnCaption(int) override { return QString(); }
    QVariant GetOwnColumnValue(int) override { return QVariant(); }
    int GetOwnColumnKind(int) override { return 0; }

protected:
    // The register element `id` of the kind (0 link man, 1 sale place,
    // 2 customer, …), read once into `kept`.
    Ref<IInterface> Lookup(Ref<IInterface>& kept, const QUuid& id, int kind = 0)
    {
        return CrmLookup(this->GetAccountBook(), kept, id, kind);
    }
    // The update of the plan's row in `table`: number, date and comments
    // with `edited` when `withDocument`, else `edited` alone.
    QString PlanUpdateSql(const QString& table, const TColumnValues& edited, bool withDocument = true)
    {
        auto conn = this->GetDataConn();
        if (!conn)
            return QString();
        TColumnValues values;
        if (withDocument)
            values = {{QStringLiteral("Comments"), conn->QuotedStr(this->GetComments())},
                      {QStringLiteral("SN"), conn->QuotedStr(this->GetSN())},
                      {QStringLiteral("VrDate"), conn->DateTimeToSql(this->GetVrDate())}};
        values += edited;
        return UpdateColumns(*conn, table, UpdatedColumns(values),
                             QStringLiteral(" IID=%1").arg(conn->GuidToSql(this->GetIID())));
    }
};
