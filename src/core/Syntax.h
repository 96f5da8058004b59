// Element paths: a dot-separated chain of segments such as
// "{type GUID}.items[{IID}]" names a live element. The syntax manager of an
// account book resolves a path segment by segment, starting at its top
// objects (module managers, registers), each later segment answered by the
// object reached so far.
#pragma once

#include <QStringList>
#include <QUuid>
#include <cstdint>

#include "core/CommCollection.h"
#include "core/CoreInterfaces.h"
#include "core/WeakElementSet.h"

// An element that can be the parent of a path segment.
class ISyntax : public virtual IInterface {
public:
    // The child named by the segment, or null. Records the tick of the call.
    virtual Ref<IInterface> GetChild(const QString& segment) = 0;
    // The tick of the last GetChild.
    virtual std::int64_t GetLastAccess() = 0;
};

// The top of every path: the objects a path may start from, one per IID.
class ITopSyntax : public virtual ISyntax {
public:
    virtual void Clear() = 0;
    virtual Ref<IInterface> FindByIID(const QUuid& id) = 0;
    virtual Ref<IInterfaceList> GetList() = 0;
    // Ignored for null; otherwise appended unless a top object has its IID.
    virtual void AddTop(const Ref<IInterface>& object) = 0;
};

// The link between an element and the account book it belongs to.
class IAccountBookSyntax : public virtual IInterface {
public:
    virtual Ref<IInterface> GetAccountBook() = 0;
    virtual void SetAccountBook(const Ref<IInterface>& book) = 0;
};

// The path resolver of an account book.
class ISyntaxManage : public virtual IInterface {
public:
    virtual HResult ResolveFrom(const Ref<IInterface>& start, const QString& path, Ref<IInterface>& out) = 0;
    virtual HResult Resolve(const QString& path, Ref<IInterface>& out) = 0;
    virtual HResult Register(const Ref<IInterface>& object, bool makeTop) = 0;
    // Raises a registered object to the top list (add) or lowers a top
    // object again (not add); 1 when there is no such object.
    virtual HResult TopByIID(const QUuid& id, bool add) = 0;
    virtual Ref<IInterfaceList> GetTopList() = 0;
    // The elements resolutions returned that are still alive (kept by those
    // who use them), each once: a list made for the caller.
    virtual Ref<IInterfaceList> GetResolvedList() = 0;
    virtual void Clear() = 0;
};

class TTopSynaxObject : public TCommCollection, public virtual ITopSyntax {
public:
    Ref<IInterface> GetChild(const QString& segment) override;
    std::int64_t GetLastAccess() override { return lastAccess_; }
    void Clear() override { UnLoad(); }
    Ref<IInterface> FindByIID(const QUuid& id) override;
    Ref<IInterfaceList> GetList() override { return GetItems(); }
    void AddTop(const Ref<IInterface>& object) override;

protected:
    HResult DoLoad() override { return S_OK; }

private:
    std::int64_t lastAccess_ = 0;
};

class TSynaxManage : public TCommCollection, public virtual ISyntaxManage, public virtual IAccountBookSyntax {
public:
    TSynaxManage();

    HResult ResolveFrom(const Ref<IInterface>& start, const QString& path, Ref<IInterface>& out) override;
    HResult Resolve(const QString& path, Ref<IInterface>& out) override;
    HResult Register(const Ref<IInterface>& object, bool makeTop) override;
    HResult TopByIID(const QUuid& id, bool add) override;
    Ref<IInterfaceList> GetTopList() override { return top_->GetList(); }
    Ref<IInterfaceList> GetResolvedList() override { return resolved_.Alive(); }
    void Clear() override { UnLoad(); }
    void UnLoad() override;

    Ref<IInterface> GetAccountBook() override { return book_; }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

    // The segments of a path: cut after every '.' outside quotes, the dots
    // removed; line breaks also cut. Segments are not trimmed.
    static QStringList SplitPath(const QString& path);

protected:
    HResult DoLoad() override { return S_OK; }

private:
    void BindToBook(const Ref<IInterface>& object);

    Ref<ITopSyntax> top_;
    Ref<IInterface> book_;
    // Every element a path resolved to, not kept alive: those that follow
    // the business date are told to read again when it changes.
    TWeakElementSet resolved_;
};

// Index of the first item answering IUniqueObject with that IID; -1 for a
// null list or no match.
int IndexOfIID(const QUuid& id, IInterfaceList* list);
// The first such item as its IUniqueObject, or null.
Ref<IUniqueObject> FindByIID(const QUuid& id, IInterfaceList* list);
// True for the same object, or for two unique objects that name the same
// element: equal IIDs (not null) at the same address. An IID names a list
// only among the lists of its kind (every kind's standard lists carry the
// same ones), so where both answer an address (IHrefElement, not empty) the
// addresses must agree too, letter case aside.
bool SameUniqueObject(IInterface* a, IInterface* b);

// What names a unique element where the object itself is not kept: its IID
// and its address (empty when it answers none).
struct TUniqueKey {
    QUuid IID;
    QString Href;

    // The key of `element`; a null IID when it answers no IUniqueObject.
    static TUniqueKey Of(IInterface* element);
    // The same element, as SameUniqueObject tells it of two objects.
    bool Names(const TUniqueKey& other) const;
    // Whether the address tells the element from others of its IID: it is
    // not empty, nor the IID alone (which the lists of every owner or search
    // of a kind share).
    bool TellsAddress() const;
};

// An element remembered without keeping it alive (a view's state of a list
// it showed): the same object while it lives; another object only where it
// names the same element by an address that tells it (TellsAddress).
struct TRememberedElement {
    std::weak_ptr<IInterface> Object;
    TUniqueKey Key;

    static TRememberedElement Of(IInterface* element);
    // `key` is the element's own (TUniqueKey::Of), found once by the caller
    // that asks one element of many remembered ones.
    bool Is(IInterface* element, const TUniqueKey& key) const;
    // Nothing is this element any more: its object is gone and its address
    // tells no other.
    bool Forgotten() const { return Object.expired() && !Key.TellsAddress(); }
};
