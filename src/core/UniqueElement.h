// An element with an identity that loads its state on first use.
//
// An element whose IID is null has nothing to load. EnsureLoaded loads once;
// a failed load leaves the element unloaded, so the next use tries again.
#pragma once

#include <QUuid>

#include "core/CoreInterfaces.h"
#include "core/SmartElement.h"

class TUniqueElement : public TSmartElement, public virtual IUniqueObject {
public:
    QUuid GetIID() override { return iid_; }

    void SetIID(const QUuid& id);
    bool IsLoaded() const { return loaded_; }
    bool IsNullIID() const { return iid_.isNull(); }
    // Copies identity and loaded state to another element.
    void AssignIDTo(TUniqueElement& other) const;
    static void NewGUID(QUuid& out);
    void ResetLoad() { UnLoad(); }

    virtual HResult EnsureLoaded();
    virtual HResult Load();
    virtual void UnLoad() { loaded_ = false; }

protected:
    virtual HResult BeginLoad() { return S_OK; }
    virtual HResult EndLoad() { return S_OK; }
    // The load body; 0 on success.
    virtual HResult DoLoad() = 0;
    virtual void IIDChanged() {}
    // Marks the element read or not read without loading it.
    void SetLoaded(bool loaded) { loaded_ = loaded; }

private:
    bool loaded_ = false;
    QUuid iid_;
};
