// What every CRM plan kind (relationship, intention, debt, host check)
// shares over its document base (a plan, or a host document for the host
// check): the registers it names, read once and kept; the commands of its
// card, whose completion callback follows their answer; the requests it
// starts; its card drawn from the kind's template; the update of its row;
// and no columns of its own in the document lists.
#pragma once

#include <functional>

#include "core/CellBits.h"
#include "core/Program.h"
#include "core/TextRoutines.h"
#include "core/ViewElement.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "crm/CrmPlanDocuments.h"
#include "hosts/ColumnValues.h"
#include "product/PlanRequestInterfaces.h"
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

    // The plan's card and its path children.
    virtual QString GetDocHtml() = 0;
    virtual Ref<IInterface> GetChild(const QString& segment) = 0;
    // The card as the view data; empty when it cannot be drawn.
    void GetViewData(QVariant& data) override
    {
        try {
            data = this->GetDocHtml();
        } catch (...) {
            LogCaughtException(lcCrm(), "CRM plan card");
            data = QString();
        }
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
    // The state column of the grid row: grey text for an ended plan (1), red
    // for a done one (2).
    static unsigned StateCellFlags(int traceStatus)
    {
        if (traceStatus == 1)
            return CellBit::Text | CellBit::Grey;
        if (traceStatus == 2)
            return CellBit::Text | CellBit::Red;
        return CellBit::Text;
    }
    // The grid row's second values: the state column records an entry
    // ("dotrace"), the count column opens `history`, the other own columns
    // (`ownCount` of them) give their captions.
    QVariant PlanRowDisplayValue(int column, int ownCount, const Ref<IInterface>& history)
    {
        if (column == 1)
            return InterfaceToVariant(this->GetChild(QStringLiteral("dotrace")));
        if (column == 2)
            return InterfaceToVariant(history);
        return column >= 0 && column < ownCount ? QVariant(this->GetOwnColumnCaption(column)) : this->GetFieldDisplayValue(column);
    }
    // The card: the kind's template `resource` from the resource library
    // (`plain` when the library lacks it) filled with `values`, then the
    // attachments and the replies.
    QString PlanCardHtml(const QString& resource, const QString& plain, const QStringList& values)
    {
        QString card;
        if (auto program = GetProgram())
            program->LoadHtmlResource(resource, card);
        if (card.isEmpty())
            card = plain;
        return FormatIndexed(card, values) + this->GetAttachmentsHtml() + this->GetVReplyHtml();
    }
    // A request of `kind` (`caption`) filled with the plan's `fields`,
    // edited, saved and tied back to the plan (`planName` in the messages).
    HResult BuildPlanRequest(const QString& planName, const QUuid& kind, const QString& caption, const TPlanRequestFields& fields)
    {
        return CrmBuildDocument(*this, this->GetTypeIID(), planName, kind, caption, [&](const Ref<IInterface>& document) {
            auto fillable = query<IPlanRequestElement>(document);
            if (fillable)
                fillable->FillFromPlan(fields);
            return fillable != nullptr;
        });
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
