// A command of a document's card chosen as a user chooses it: the page menu
// the card shows (AddMenuItems for the HTML view; a request's own menu), the
// item with its caption triggered when it is enabled.
#pragma once

#include <QAction>
#include <QMenu>

#include "core/ViewElement.h"
#include "data/RaveltoVoucher.h"

// True when the card offers the command enabled and it was chosen.
inline bool ChoosePageCommand(TRaveltoVoucher& document, const QString& caption)
{
    QMenu menu;
    document.AddMenuItems(menu, InterfaceId::Of<IHtmlAble>(), 0, 0);
    for (QAction* action : menu.actions())
        if (action->text() == caption && action->isEnabled()) {
            action->trigger();
            return true;
        }
    return false;
}

// Whether the card's page menu offers the command at all.
inline bool PageOffers(TRaveltoVoucher& document, const QString& caption)
{
    QMenu menu;
    document.AddMenuItems(menu, InterfaceId::Of<IHtmlAble>(), 0, 0);
    for (QAction* action : menu.actions())
        if (action->text() == caption)
            return true;
    return false;
}
