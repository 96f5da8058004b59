// The card of a document: the kind's template from the resource library
// (or a plain fallback when the library lacks it, which is logged) filled
// with the card's arguments. Arguments are stored texts and are escaped for HTML,
// except the ones the program builds as HTML itself (links, tables, the
// status block), which the caller names.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include "core/Program.h"
#include "core/TextRoutines.h"
#include "hosts/HostsLog.h"

inline QString FillHostCard(const QString& templateName, QStringList values, const QSet<int>& html,
                            const QString& fallback)
{
    for (int i = 0; i < values.size(); ++i)
        if (!html.contains(i))
            values[i] = values[i].toHtmlEscaped();
    QString card;
    // A library without the kind's template gives the fallback, not an empty
    // card; the template missing is logged ("resource not found").
    try {
        if (auto program = GetProgram())
            program->LoadHtmlResource(templateName, card);
    } catch (...) {
        LogCaughtExceptionUnder(lcHosts(), QStringLiteral("FillHostCard"));
        card.clear();
    }
    if (card.isEmpty())
        card = fallback;
    return FormatIndexed(card, values);
}

// "用途/帐户" of a payment card: what the money was for and the capital
// account it left, with a separator between them when both are there.
inline QString UseForAndAccountText(const QString& useFor, const QString& account)
{
    if (useFor.isEmpty() || account.isEmpty())
        return useFor + account;
    return useFor + QStringLiteral(" / ") + account;
}
