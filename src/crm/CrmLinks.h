// The internal links of the plans' cards: a link to a child of the shown
// plan ("self.<name>") and a command button; the text is escaped here.
#pragma once

#include <QString>

#include "core/TextRoutines.h"

inline QString CrmSelfLink(const QString& name, const QString& text)
{
    return FormatIndexed(QStringLiteral("<a title=\"%0:s\" href=\"zuride:%1:s\">%2:s</a>"),
                         {QString(), QStringLiteral("%1.%2").arg(QStringLiteral("self"), name), text.toHtmlEscaped()});
}

inline QString CrmSelfButton(const QString& name, const QString& text)
{
    return FormatIndexed(QStringLiteral("<a title=\"%0:s\" href=\"zuride:%1:s\"><Span class=\"btn\">%2:s</span></a>"),
                         {QString(), QStringLiteral("%1.%2").arg(QStringLiteral("self"), name), text.toHtmlEscaped()});
}

// The balloon texts of the plan forms' required fields.
inline QString CrmRequiredHint()
{
    return QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");
}

inline QString CrmPickTitle(const QString& caption)
{
    return QStringLiteral("%1 不能为空,请点击%1按钮选择输入。").arg(caption);
}

// The checks the plan forms begin with, in their order: the number, the sale
// place, and the user's right to enter documents of that sale place; false
// after the failing check's balloon. An edited plan (`editing`) is refused
// under the number button's caption, and its range refusal names no sale
// place.
template <class TForm, class TPlan, class TPlaceEdit>
bool CrmCheckNumberAndPlace(TForm& form, TPlaceEdit* place, TPlan& plan, bool editing = false)
{
    if (form.NumberBox()->text().trimmed().isEmpty()) {
        if (editing)
            return form.Fail(form.NumberBox(), QStringLiteral("%1 不能为空。").arg(form.NumberButton()->text()), CrmRequiredHint());
        return form.Fail(form.NumberBox(), QStringLiteral("必录项"),
                         QStringLiteral("[%1]不能为空。").arg(QStringLiteral("单据编号")) + QStringLiteral("\r\n")
                             + QStringLiteral("点击 单据编号>> 标签按钮可自动生成编号。"));
    }
    if (!place->HasElement())
        return form.Fail(place, CrmPickTitle(QStringLiteral("销售网点")), CrmRequiredHint());
    QString caption;
    if (!plan.MayEnterFor(place->GetElementIID(), caption))
        return form.Fail(place, QStringLiteral("权限不足"),
                         QStringLiteral("无权录入 '%1' 的相关单据。").arg(editing ? QStringLiteral("网点") : place->text()));
    return true;
}
