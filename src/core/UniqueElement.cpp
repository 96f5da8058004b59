/*
 * Ties an element's loaded state to its identity, so that a new IID makes the next EnsureLoaded
 * read again.
 */
#include "core/UniqueElement.h"

#include "core/CoreLog.h"
#include "core/Guid.h"

void TUniqueElement::SetIID(const QUuid& id)
{
    if (id == iid_)
        return;
    // Both fields change before IIDChanged runs, so an override already sees the new IID and an
    // unloaded element.
    iid_ = id;
    loaded_ = false;
    IIDChanged();
}

void TUniqueElement::AssignIDTo(TUniqueElement& other) const
{
    if (&other == this)
        return;
    other.iid_ = iid_;
    other.loaded_ = loaded_;
}

void TUniqueElement::NewGUID(QUuid& out)
{
    out = ::NewGUID();
}

HResult TUniqueElement::Load()
{
    if (iid_.isNull())
        return S_OK;
    BeginLoad();
    const HResult r = Guarded(lcCore(), E_FAIL, [&] { return DoLoad(); });
    EndLoad();
    loaded_ = r == S_OK;
    return r;
}

HResult TUniqueElement::EnsureLoaded()
{
    if (iid_.isNull() || loaded_)
        return S_OK;
    const HResult r = Load();
    loaded_ = r == S_OK;
    return r;
}
