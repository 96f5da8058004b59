// The product's pictures of elements: the 16-pixel icon strip "TavICOS" of
// the resource library cut into icons, and the index of each element's icon
// by its kind (type GUID) and, for some kinds, its state.
#pragma once

#include <QList>
#include <QUuid>

#include "core/ImageListManager.h"

// Contained in the program object, which owns it.
class TTavImageListManager : public TContainedObject, public virtual IImageListManager {
public:
    // The icon of an element that has none.
    static constexpr int NoImage = 255;

    explicit TTavImageListManager(IInterface* program) : TContainedObject(program) {}

    // IImageListManager: the indexes are fixed, nothing to register.
    HResult RegisterImages(const Ref<IInterface>&) override { return S_OK; }
    // NoImage for an element that tells no kind, or a kind without an icon.
    int GetImageIndex(const Ref<IInterface>& element) override;
    // A null icon for an index the strip does not hold.
    QIcon GetImage(int index) override;

    // The icon index of a kind in a state.
    static int ImageIndexOf(const QUuid& type, int state);
    // The icons of the strip, cut on first use (none when the resource
    // library has no strip).
    const QList<QIcon>& Images();
    // How often the strip was read (once per manager).
    int BuildCount() const { return builds_; }

protected:
    // Reads the strip "TavICOS" from the program's resource library; the
    // colour of the pixel at (1, 1) is transparent.
    virtual void CreateImageList(QList<QIcon>& images);

private:
    QList<QIcon> images_;
    bool built_ = false;
    int builds_ = 0;
};
