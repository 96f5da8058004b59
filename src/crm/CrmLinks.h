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
