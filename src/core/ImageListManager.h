// The program's shared list of element pictures: an element's kind is
// registered once and every list then shows its picture by index.
#pragma once

#include <QIcon>
#include <QList>

#include "core/Interface.h"
#include "core/Result.h"

class IImageListManager : public virtual IInterface {
public:
    // Registers the pictures an element (a collection or folder) shows.
    virtual HResult RegisterImages(const Ref<IInterface>& element) = 0;
    // The index of an element's picture; an index the list does not hold
    // (-1, or 255 in the product's list) when it has none.
    virtual int GetImageIndex(const Ref<IInterface>& element) = 0;
    virtual QIcon GetImage(int index) = 0;
    // Every picture of the list, by index.
    virtual QList<QIcon> GetImageList() = 0;
};

// The image list kept by the program object, which owns it: the 16-pixel
// pictures made on first use by CreateImageList and kept as long as the
// manager. This base holds no pictures and knows no element's picture.
class TImageListManager : public TContainedObject, public virtual IImageListManager {
public:
    // The index of an element without a picture.
    static constexpr int NoImage = 255;

    explicit TImageListManager(IInterface* program) : TContainedObject(program) {}

    HResult RegisterImages(const Ref<IInterface>&) override { return S_OK; }
    int GetImageIndex(const Ref<IInterface>&) override { return NoImage; }
    // A null icon for an index the list does not hold.
    QIcon GetImage(int index) override;

    // The pictures, made on first use (a failure leaves the list empty).
    QList<QIcon> GetImageList() override;
    // How often the list was made (once per manager).
    int BuildCount() const { return builds_; }

protected:
    virtual void CreateImageList(QList<QIcon>& images) { images.clear(); }

private:
    QList<QIcon> images_;
    bool built_ = false;
    int builds_ = 0;
};
