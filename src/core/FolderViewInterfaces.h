// A tree view that mirrors a tree of folder elements. Folders it shows may
// serve it as a sink of their connection point (IUIConnectionPoint), and
// elements asked for their context menu from it get its interface as the
// asking view.
#pragma once

#include <QUuid>

#include "core/ImageListManager.h"

// The sink kind a folder's connection point names to serve folder views.
inline const QUuid IID_IFolderView{QStringLiteral("{3E7C0A52-8D14-4B6F-A2E9-51C7D03B8F46}")};

class IFolderView : public virtual IInterface {
public:
    // Whether a node shows the element (the same object or the same IID).
    virtual bool FindNode(const Ref<IInterface>& element) = 0;
    virtual Ref<IImageListManager> GetImageManager() = 0;
};
