// The standard HTML page of the program's browser control: generated HTML
// wrapped in the page template with the browser's style sheet.
#pragma once

#include <QString>

#include "core/TextRoutines.h"

class TFmtHtml {
public:
    // The page around an HTML body (the template of FormatHtmlDocument, with
    // the page style sheet GetHtmlPageStyleText).
    static QString FormatHtmlPage(const QString& body) { return ::FormatHtmlPage(body); }
};
