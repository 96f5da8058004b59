// The navigation bar of everything that names one host (its documents, its
// requests and the host's own card): "关系图" of the document, "主机" (the
// host's card: what it is and where it stands now), then the host's other
// documents, one link per kind. A kind of several documents per host (move
// notes, payments …) leads to the host's list of that kind; any other kind to
// the host's newest live document of it, and only when the host has one.
// A link shows only to a user who holds a right on its kind or when the host
// has such a document; the delivery note's only to a user with a right on it.
// Kinds whose classes are not in the program yet are left out, so a kind
// joins every host's bar as soon as its folder registers it.
#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "core/CoreInterfaces.h"

class IHostElement;

struct THostNavLink {
    QString Caption;
    QUuid Kind;
    // The host's documents of the kind as a list (shown even when empty to
    // a user with a right on the kind); otherwise its newest live document,
    // the link only when there is one.
    bool List = false;
    // Shown only to a user who holds a right on the kind, whatever the host has.
    bool NeedsRight = false;
};

class THostNavBars {
public:
    // The host's documents in the order of the bar: its move notes first,
    // then the purchase, stock, delivery and sales documents.
    static const QList<THostNavLink>& DefaultLinks();

    // Fills `list`: "关系图" of `document` (none for the host's own card),
    // "主机" unless `document` is null, then the links of `links` that apply to
    // `host`. The targets are found when the links are followed.
    static void Build(const Ref<IInterfaceList>& list, const Ref<IInterface>& document, const Ref<IHostElement>& host,
                      const QList<THostNavLink>& links);

    // Whether the bar shows the link of `link` for `host` now, to the user
    // logged in to the host's book.
    static bool Applies(const THostNavLink& link, IHostElement& host);
    // What the link leads to: the host's list of the kind, or its newest live
    // document as the user may see it; none when there is nothing to show.
    static Ref<IInterface> Target(const THostNavLink& link, const Ref<IHostElement>& host);
};
