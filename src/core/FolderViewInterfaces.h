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
    // A folder made under `parent`: a node for it below the parent's node,
    // when the parent has a node and none for the child yet (a parent whose
    // sub-folders were not read yet gets it when they are). True when added.
    virtual bool AddChildNode(const Ref<IInterface>& parent, const Ref<IInterface>& child) = 0;
    // A renamed folder: the text of its node.
    virtual void SetNodeText(const Ref<IInterface>& element, const QString& text) = 0;
    // A deleted folder: its node goes.
    virtual void DeleteNode(const Ref<IInterface>& element) = 0;
};
