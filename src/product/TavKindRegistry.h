// The product's document kinds, one row each: what the kind is (type GUID,
// caption, element class), what guards it and what it allows (its right's
// group, sale-place columns, one-live rules, limits, number rule), its view
// and field list from its declared table, and where it shows (its navigator
// folder, its task-panel button, its link on the host's bar). The document
// registry, the rights catalogue, the navigator, the task panel and the host
// bars read these rows; a new kind is one row here beside its own files.
#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QUuid>

#include "data/KindTable.h"
#include "data/RvDatabaseModel.h"
#include "data/StatusActions.h"
#include "product/HostNavBars.h"
#include "product/TavVoucherKinds.h"

// The kind's button on the task panel's "制单" page.
struct TTavKindTask {
    // The button's object name.
    QString Action;
    // The button shows the right's caption, else `Caption`.
    bool RightCaption = true;
    QString Caption;
    QString Shortcut;
};

// Where the kind's manager hangs in the navigator: the module folder (by its
// caption) and its place among the folder's children.
struct TTavKindPlace {
    QString Folder;
    int Order = 0;
};

struct TTavKindRow {
    // Type GUID (also the right's), caption, view and field list, sale-place
    // columns, one-live rules, limits and number rule.
    TVourcherTable Table;
    // The declared table as the schema checks see it.
    TKindTableShape Shape;
    // The element class ("THostInStorageElement").
    QString ClassName;
    // The group of the kind's right in the rights catalogue.
    QString Group;
    // What each status allows; none: what the kind's classes give.
    std::optional<TStatusActions> Actions;
    // The navigator folder; none: the kind is not in the navigator.
    std::optional<TTavKindPlace> Navigator;
    // The task-panel button; none: new documents are not made from the panel.
    std::optional<TTavKindTask> Task;
    // The link on the host's bar and its place there; none: the bar has none.
    std::optional<THostNavLink> HostLink;
    int HostLinkOrder = 0;

    // The class name of the kind's right ("THostInStorageAuthorityElement").
    QString RightClassName() const;
};

namespace TavKindRegistry {

// Every kind, in the order of the document registry.
const QList<TTavKindRow>& Rows();
// The row of a kind; null for a GUID that is not a document kind.
const TTavKindRow* Find(const QUuid& kind);
// The document registry's rows.
QList<TVourcherTable> Tables();
// The kinds whose managers hang in the navigator folder of this caption, in
// their order there.
QList<QUuid> NavigatorChildren(const QString& folder);
// The kinds' links on the host's bar, in the bar's order.
QList<THostNavLink> HostLinks();

} // namespace TavKindRegistry
