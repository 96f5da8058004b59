#include "basic/TavBaseElement.h"

#include "basic/BasicLog.h"
#include "core/OrvikDataView.h"
#include "core/Program.h"
#include "core/TextRoutines.h"

const QUuid TTavBaseElement::BasicElementTypeIID{QStringLiteral("{48B807E9-F468-4248-8695-CB0E620BCA8D}")};

QString TTavBaseElement::GetHtml()
{
    try {
        QStringList values;
        for (const QString& value : GetCardValues())
            values << value.toHtmlEscaped();
        QString card;
        try {
            if (auto program = GetProgram())
                program->LoadHtmlResource(GetCardName(), card);
        } catch (...) {
            card.clear();  // no template: the plain card below
        }
        if (card.isEmpty()) {
            card = QStringLiteral("<h3>%1</h3><table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">")
                       .arg(GetCaption().toHtmlEscaped());
            for (int i = 0; i < values.size(); ++i)
                card += QStringLiteral("<tr><td>%") + QString::number(i) + QStringLiteral(":s</td></tr>");
            card += QStringLiteral("</table>");
        }
        return FormatIndexed(card, values);
    } catch (...) {
        LogCaughtException(lcBasic(), "TTavBaseElement::GetHtml");
        return QString();
    }
}

QString TTavBaseElement::GetIconUrl()
{
    const QString icon = GetIconName();
    auto program = GetProgram();
    if (icon.isEmpty() || !program)
        return QString();
    return QStringLiteral("res://%1/%2").arg(program->GetResourceDllName(), icon);
}

void TTavBaseElement::SetFieldFromRow(int column, const QVariant& value)
{
    if (value.isNull())
        return;
    if (column == 0)
        SetIID(FieldValue::ToGuid(value));
    else if (column < 8)
        SetPathBaseElementPremField(Prem(), column, value);
    else
        SetOwnField(column - 8, value);
}

void TTavBaseElement::MarkRead()
{
    GetOP().SetSyncState(SyncStateDone);
}

bool TTavBaseElement::CheckNotInUse(const QString& countSql, QString& reason)
{
    try {
        auto conn = GetDataConn();
        QVariant count;
        bool ok = false;
        if (!conn || countSql.isEmpty() || conn->QueryScalar(countSql, count) != S_OK || count.isNull()) {
            reason = QStringLiteral("无法确认是否被系统引用，建议使用禁用");
            return false;
        }
        const qlonglong n = count.toLongLong(&ok);
        if (!ok || n != 0) {
            reason = ok ? QStringLiteral("被系统引用，建议使用禁用") : QStringLiteral("无法确认是否被系统引用，建议使用禁用");
            return false;
        }
        return true;
    } catch (...) {
        LogCaughtException(lcBasic(), "TTavBaseElement::CheckNotInUse");
        reason = QStringLiteral("无法确认是否被系统引用，建议使用禁用");
        return false;
    }
}
