// How an element asks to be shown in a view window: the page kind and the
// data the page receives, its HTML text, its sum and the parameters an
// element may ask for before it gives the element to show.
#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include "core/CoreInterfaces.h"
#include "core/Currency.h"
#include "core/ProgressTaskCallback.h"

// Page kinds of the view windows.
enum : int {
    ViewKindHtml = 0,
    ViewKindCellView = 1,
    ViewKindGridView = 2,
    ViewKindWebPage = 3,
    ViewKindNone = 4,
    ViewKindChart = 5,
    ViewKindPie = 6,
    ViewKindClue = 7,
};

class IViewElement : public virtual IInterface {
public:
    virtual int GetViewKind() = 0;
    // Text, or an interface held with InterfaceToVariant.
    virtual void GetViewData(QVariant& data) = 0;
};

// A view element that offers navigation items (short-cuts and labels) for
// the window's smart bar.
class IViewElement2 : public virtual IViewElement {
public:
    virtual void GetNavBars(const Ref<IInterfaceList>& list) = 0;
};

// An element that renders itself as an HTML body.
class IHtmlAble : public virtual IInterface {
public:
    virtual HResult GetHtml(const Ref<IProgressTaskCallback>& progress, QString& text) = 0;
};

// An element that has a money sum (a list's total).
class ISumAble : public virtual IInterface {
public:
    virtual Currency GetSum() = 0;
};

// What a list shows of all its rows (its "共 N 条" and "合计") as its last
// read gives them, known without reading every row.
struct TListTotals {
    int Count = 0;
    // Whether Sum holds the sum of the rows' ISumAble answers.
    bool HasSum = false;
    Currency Sum;
};

class IListTotals : public virtual IInterface {
public:
    // False when the list cannot tell them without its rows.
    virtual bool GetTotals(TListTotals& totals) = 0;
    // The totals when they are known now, with nothing read or run for them
    // (every row is read, or they were found before); false while the list
    // reads on and they are still being counted.
    virtual bool GetKnownTotals(TListTotals& totals) = 0;
};

// A list whose rows may go while no page shows it: it lets go of them, and
// reads them again, from its first screen, when it is next shown.
class IRowsReleaseAble : public virtual IInterface {
public:
    // The rows it holds now.
    virtual int HeldRows() = 0;
    // Its rows go (from the event loop) and it reads them again when next
    // shown; false when it holds none or is being read.
    virtual bool ReleaseRows() = 0;
};

// An element that asks the user for parameters and then gives the element
// to show (a report with its period, a search with its words).
class IUIParamElement : public virtual IInterface {
public:
    // 0 when the user confirmed.
    virtual HResult Execute() = 0;
    virtual Ref<IInterface> GetResult() = 0;
};

// A manager that makes new elements of its kind (a new document).
class INewable : public virtual IInterface {
public:
    virtual Ref<IInterface> CreateNew() = 0;
    // The caption of the "new" menu entry (the kind of element made).
    virtual QString GetNewCaption() { return QString(); }
};

Q_DECLARE_METATYPE(Ref<IInterface>)

// An interface held in a variant (page data) and taken back out; null for a
// variant that holds no interface.
inline QVariant InterfaceToVariant(const Ref<IInterface>& object)
{
    return QVariant::fromValue(object);
}
inline Ref<IInterface> VariantToInterface(const QVariant& value)
{
    return value.canConvert<Ref<IInterface>>() && value.metaType() == QMetaType::fromType<Ref<IInterface>>()
               ? value.value<Ref<IInterface>>()
               : nullptr;
}
