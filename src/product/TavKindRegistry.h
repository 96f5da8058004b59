// The product's document kinds, one row each: what the kind is (type GUID,
// caption, element class), what guards it and what it allows (its right's
// group, sale-place columns, one-live rules, limits, number rule), its view
// and field list from its declared table, and where it shows (its navigator
// folder, its task-panel button, its link on the host's bar). The document
// registry, the rights catalogue, the navigator, the task panel and the host
// bars read these rows. Each business folder registers its own kinds' rows
// (`<Folder>KindRows.cpp`, one `TTavKindRegistration` a kind); those files
// are linked whole into the program and into every test program from the
// product up (cmake/Subsystems.cmake), so a kind is there wherever the
// registry is read.
#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QMultiMap>
#include <QString>
#include <QStringList>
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
    // The kind's place among the kinds: the order of the document registry
    // and of the task panel's buttons.
    int Place = 0;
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
    // The caption and heading of the kind's form, and what its "保存后,继续新增…"
    // names; empty: the kind's caption.
    QString FormCaption;
    QString ContinueCaption;
    // The registers the kind's form picks rows from (a customer, a model, a
    // bank) beside the sale places its documents are entered for, which every
    // user picks among his own: a rights preset that grants the kind lets
    // its user see them.
    QList<QUuid> FormPicks;

    // The class name of the kind's right ("THostInStorageAuthorityElement").
    QString RightClassName() const;
};

// Puts a kind's row in the registry, from the kind's own folder, while
// static objects are made:
//   const TTavKindRegistration depositKind(28, [] { return TKindRow(…)…; });
// The row is made when the registry is first read, after every
// registration; `place` is the kind's own. A registration made after the
// registry was first read is refused: the registry is read once.
struct TTavKindRegistration {
    TTavKindRegistration(int place, std::function<TTavKindRow()> row);
};

// The registrations of a business folder that register the classes of its
// kinds (each is one function of the folder: RegisterHosts(), RegisterSales() …).
enum class TKindClassSet { Hosts, Sales, MoneyIn, PreReceived, Financing, Crm, Requests };

// Registers a kind's classes (its list-row class, converter and manager),
// from the kind's own file, while static objects are made:
//   const TKindClassRegistration depositClasses(TKindClassSet::Sales, [] {
//       RegisterKind<TAdvDepositElement, TDepositConvert, TDepositManager>(TavKinds::Deposit, 61, "TDepositManager");
//   });
// The folder's registration runs it (Run) each time it runs: the program
// once at its start, a test for each case. The folders' libraries are
// linked whole, since nothing names these objects.
struct TKindClassRegistration {
    TKindClassRegistration(TKindClassSet set, std::function<void()> registration);
    // Runs the registrations of `set`.
    static void Run(TKindClassSet set);
};

namespace TavKindRegistry {

// Every kind, in the order of their places.
const QList<TTavKindRow>& Rows();
// The row of a kind; null for a GUID that is not a document kind.
const TTavKindRow* Find(const QUuid& kind);
// The caption of a kind ("主机付款单"); empty for a GUID that is not a document kind.
QString Caption(const QUuid& kind);
// The caption and heading of the kind's form ("融资代垫还款单"), and what its
// "保存后,继续新增…" names ("收款单"): the row's own, else the kind's caption.
QString FormCaption(const QUuid& kind);
QString ContinueCaption(const QUuid& kind);
// The document registry's rows.
QList<TVourcherTable> Tables();
// The registers the forms of the kinds whose right stands in `group` pick
// rows from (each kind's FormPicks), once each.
QList<QUuid> FormPicksOfGroup(const QString& group);
// The kinds whose managers hang in the navigator folder of this caption, in
// their order there.
QList<QUuid> NavigatorChildren(const QString& folder);
// The kinds' links on the host's bar, in the bar's order.
QList<THostNavLink> HostLinks();

// What the registry refused, each logged when refused and naming the kind:
// a kind at a place another kind holds (the other one kept), a link
// at a place of the host's bar another kind's link holds (the kind kept
// without it), a kind whose declared table names a column it does not
// declare, and a registration made after the registry was first read.
// The registry's test fails on any.
QStringList Refused();

using TKindRegistrations = QMultiMap<int, std::function<TTavKindRow()>>;
// The rows of `registrations` by place, as the registry makes them when it
// is first read; what it refuses is logged and added to `refused`.
QList<TTavKindRow> MakeRows(const TKindRegistrations& registrations, QStringList& refused);

} // namespace TavKindRegistry
