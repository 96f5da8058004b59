// Interfaces of elements shown as list rows and of elements that offer a
// context menu or stand for another element.
#pragma once

#include <QString>
#include <QVariant>

#include "core/CoreInterfaces.h"

class QMenu;

// A row of a list: a fixed set of columns with captions, values and flags.
class IPriorityListItem : public virtual IInterface {
public:
    virtual int GetColumnCount() = 0;
    virtual QString GetColumnCaption(int index) = 0;
    virtual QVariant GetValue(int index) = 0;
    // 0: in the list's default layout; -1: hidden until the user shows it.
    virtual int GetColumnKind(int index) = 0;
    virtual unsigned GetColumnFlags(int index) = 0;
};

// A row kind whose rows show what is read from elsewhere (their hosts, say):
// a list asks the first row of the rows it read for its first screen, which
// reads that for all of them in a statement or two rather than once a row
// as each is drawn.
class IRowPageReader : public virtual IInterface {
public:
    virtual void ReadForRows(const QList<Ref<IInterface>>& rows) = 0;
};

// A list that makes a row of its kind without reading one: an empty list
// still shows its columns' captions.
class IListModelItem : public virtual IInterface {
public:
    virtual Ref<IPriorityListItem> GetModelItem() = 0;
};

// An element that adds its own items to a context menu; `view` names the
// view interface asking.
class IContextMenuAble : public virtual IInterface {
public:
    virtual HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) = 0;
};

// An element that stands for another one, opened when followed.
class IShortCutElement : public virtual IElement, public virtual IUniqueObject {
public:
    virtual Ref<IInterface> GetTarget() = 0;
};

// An element that names an account book by its locator.
class IUNCElement : public virtual IInterface {
public:
    virtual QString GetUNCText() = 0;
};
