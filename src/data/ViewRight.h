// The right an element is seen under: a user must hold its operation 0
// ("查阅") to see a document, a list of documents, a register element, a
// register's folders and manager, a user or the user list. The kind declares
// the right once (the document registry, the register table list); the main
// window asks here before it shows any element, so every way to an element
// (home-page link, navigator, menu, task panel, context menu, quick search,
// card link) is refused alike, with the no-rights page.
#pragma once

#include <QUuid>

#include "core/Interface.h"

class TViewRight {
public:
    // The right that guards the element; null when no right guards it.
    static QUuid Of(const Ref<IInterface>& element);
    // Whether the book's logged-in user may see the element (true for an
    // element no right guards, and while nobody is logged in).
    static bool Permits(const Ref<IInterface>& book, const Ref<IInterface>& element);
    // Whether the book's logged-in user holds "查阅" of the right (true for
    // the null right, and while nobody is logged in).
    static bool Holds(const Ref<IInterface>& book, const QUuid& right);
    // The no-rights page to show instead of the element; null when the user may see it.
    static Ref<IInterface> RefusalPage(const Ref<IInterface>& book, const Ref<IInterface>& element);
    // The pickers' rule (IProgram.SelectElement): a user may pick from a
    // source (a register's folder, a list) only when he may see it; when not,
    // he is told so and false is the answer.
    static bool MayPickFrom(const Ref<IInterface>& source);
};
