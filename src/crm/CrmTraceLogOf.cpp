/*
 * Renders one history entry as HTML, a grey heading line above its explanation.
 */
#include "crm/CrmTraceLogOf.h"

#include <QLocale>

HResult CrmTraceBlockHtml(const QString& who, const QString& how, const QDateTime& recorded, const QString& info,
                          QString& text)
{
    // One arg() call takes all four texts and replaces in a single pass, so a "%4" typed in a name
    // stays text.
    text = QStringLiteral("<div style=\"POSITION: relative;background: #bbb;WIDTH: 648px; HEIGHT: 25px;top: 4px;left:4px;\">"
                          "<strong>%1:</strong> %2  %3</div><Div style=\"POSITION: relative;WIDTH: 648px; HEIGHT: 30px;top: "
                          "4px;left:4px;\">%4</Div>")
               .arg(who.toHtmlEscaped(), how.toHtmlEscaped(),
                    QLocale::system().toString(recorded, QLocale::ShortFormat).toHtmlEscaped(), info.toHtmlEscaped());
    return S_OK;
}
