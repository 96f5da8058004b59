// The product's pictures of elements: the 16-pixel icon strip "TavICOS" of
// the resource library cut into icons, and the index of each element's icon
// by its kind (type GUID) and, for some kinds, its state.
#pragma once

#include <QList>
#include <QUuid>

#include "core/ImageListManager.h"

// Contained in the program object, which owns it.
class TTavImageListManager : public TImageListManager {
public:
    using TImageListManager::TImageListManager;

    // NoImage for an element that tells no kind, or a kind without an icon.
    int GetImageIndex(const Ref<IInterface>& element) override;

    // The icon index of a kind in a state.
    static int ImageIndexOf(const QUuid& type, int state);

    // The kinds of rows that are no document but have a menu of their own,
    // and so a picture where it opens: a customer's contact person
    // (客户通讯录) and grading (评级记录).
    static const QUuid CustLinkManRowType;
    static const QUuid CustGradeRowType;

protected:
    // Reads the strip "TavICOS" from the program's resource library; the
    // colour of the pixel at (1, 1) is transparent.
    void CreateImageList(QList<QIcon>& images) override;
};
