/*
 * Holds the behaviour that registers share: building the HTML card, filling a record from a row,
 * checking whether a record is in use, and cutting texts before a save. The registers plug in
 * through virtual methods for their card values, own fields, own usage counts and texts to cut.
 * Usage checks lean towards refusal: a count that cannot be read blocks the delete just as a count
 * above 0 does.
 */
#include "basic/TavBaseElement.h"

#include "basic/BasicLog.h"
#include "core/RowColumns.h"
#include "core/Program.h"
#include "core/TextRoutines.h"
#include "data/RegisterRefs.h"
#include "data/RvDatabaseModel.h"

const QUuid TTavBaseElement::BasicElementTypeIID{QStringLiteral("{48B807E9-F468-4248-8695-CB0E620BCA8D}")};

QString TTavBaseElement::GetHtml()
{
    return Guarded(lcBasic(), QString(), [&]() -> QString {
        QStringList values;
        const QStringList raw = GetCardValues();
        for (int i = 0; i < raw.size(); ++i)
            values << (IsCardHtml(i) ? raw[i] : raw[i].toHtmlEscaped());
        // No template: the plain card below.
        QString card = Guarded(lcBasic(), QString(), [&] {
            // The inner guard keeps an exception in the loading from reaching the outer one, which
            // would answer an empty card; the text stays empty and the plain table is built
            // instead.
            QString loaded;
            if (auto program = GetProgram())
                program->LoadHtmlResource(GetCardName(), loaded);
            return loaded;
        });
        if (card.isEmpty()) {
            card = QStringLiteral("<h3>%1</h3><table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">")
                       .arg(GetCaption().toHtmlEscaped());
            // Only placeholders are written here, so two values give rows with %0:s and %1:s. The
            // FormatIndexed call below then fills a loaded template and this table in the same
            // way.
            for (int i = 0; i < values.size(); ++i)
                card += QStringLiteral("<tr><td>%") + QString::number(i) + QStringLiteral(":s</td></tr>");
            card += QStringLiteral("</table>");
        }
        card = FormatIndexed(card, values);
        // A record another program deleted: the card says so above what was read.
        if (IsGone())
            card = QStringLiteral("<p style=\"color:#C00000; font-weight:bold\">%1</p>").arg(GoneText().toHtmlEscaped())
                   + card;
        return card;
    });
}

QString TTavBaseElement::GoneText()
{
    return QStringLiteral("该基本信息%1已被其它操作员删除。").arg(GetCaption());
}

QString TTavBaseElement::GetIconUrl()
{
    const QString icon = GetIconName();
    auto program = GetProgram();
    if (icon.isEmpty() || !program)
        return QString();
    return QStringLiteral("res://%1/%2").arg(program->GetResourceDllName(), icon);
}

// Common columns keep their number, own ones are shifted: column 3 is set as common column 3,
// column 10 as own field 10 - 8 = 2. The order of the select list must therefore match this
// numbering.
void TTavBaseElement::SetFieldFromRow(int column, const QVariant& value)
{
    if (value.isNull())
        return;
    if (column == 0)
        SetIID(FieldValue::ToGuid(value));
    else if (column < 8)
        TOrvikDataView::TPathBaseElementPrem::Columns().Set(Prem(), column, value);
    else
        SetOwnField(column - 8, value);
}

void TTavBaseElement::MarkRead()
{
    GetOP().SetSyncState(SyncStateDone);
}

bool TTavBaseElement::NoDocumentUses(const QStringList& countSqls, QString& reason)
{
    try {
        auto conn = GetDataConn();
        if (!conn) {
            reason = UseUnknownReason();
            return false;
        }
        for (const QString& sql : countSqls) {
            QVariant count;
            bool ok = false;
            // ok turns true only when toLongLong converts a value, so the one test below covers a
            // failed query, a Null and a result that is not a number.
            const qlonglong n = conn->QueryScalar(sql, count) == S_OK && !count.isNull() ? count.toLongLong(&ok) : 0;
            if (!ok) {
                qCWarning(lcBasic()) << "a usage count could not be read:" << sql << conn->GetLastError();
                reason = UseUnknownReason();
                return false;
            }
            // The first count that is not 0 decides the reason, and the statements after it are
            // not run.
            if (n != 0) {
                reason = InUseReason();
                return false;
            }
        }
        return true;
    } catch (...) {
        LogCaughtException(lcBasic());
        reason = UseUnknownReason();
        return false;
    }
}

bool TTavBaseElement::CanDelete(QString& reason)
{
    // The base class goes first; when it refuses, its reason stands and no count is run.
    if (!TRaveltoBaseElement::CanDelete(reason))
        return false;
    return NoDocumentUses(GetUseCountSqls(), reason);
}

QStringList TTavBaseElement::GetUseCountSqls()
{
    QStringList sqls;
    auto conn = GetDataConn();
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    auto model = book ? query<IDataBaseModel>(book->GetDataBaseModel()) : nullptr;
    if (conn && model)
        for (const TRegisterUse& use : model->GetRegisterUses(GetTableName()))
            sqls << RegisterRefs::StandingUseCountSql(*conn, use, GetIID());
    return sqls + GetOwnUseSqls();
}

bool TTavBaseElement::CheckNotInUse(const QString& countSql, QString& reason)
{
    // An empty statement counts nothing, so it is refused as unknown instead of being run.
    if (countSql.isEmpty()) {
        reason = UseUnknownReason();
        return false;
    }
    return NoDocumentUses(QStringList{countSql}, reason);
}

bool TTavBaseElement::CheckNotInUse(const QStringList& countSqls, QString& reason)
{
    return NoDocumentUses(countSqls, reason);
}

QString NumberingHoldCaption(int index)
{
    switch (index) {
    case NumberingHold::AutoNumber: return QStringLiteral("自动编号");
    case NumberingHold::KeepQuoteMode: return QStringLiteral("保持报价方式");
    default: return QString();
    }
}

int TTavBaseElement::CheckFields()
{
    // Text points at the record's own field, so the cut is made in place, and the base class then
    // checks the shortened texts.
    for (const TCutField& field : CutFields())
        CutText(*field.Text, field.Width);
    return TRaveltoBaseElement::CheckFields();
}
