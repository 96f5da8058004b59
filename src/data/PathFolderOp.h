// The path text of an element that lives in a folder tree: the captions of
// its folders from the top down and its own, joined with "\".
#pragma once

#include "core/AggregatedUniqueElement.h"
#include "data/PathFolderInterfaces.h"

// `text` preceded by the captions of `folder` and its parents, each followed
// by "\", up to and including the first folder that is a root. A chain that
// comes back to a folder already named stops there.
QString PrefixFolderPath(const Ref<IPathFolder>& folder, const QString& text);

// IInFolderElement of an element that answers IPathFolder (a folder).
class TPathFolderOp : public TAggregatedUniqueElement, public virtual IInFolderElement {
public:
    using TAggregatedUniqueElement::TAggregatedUniqueElement;

    QString GetFolderCaption() override;
    // The element's own caption after its folders; empty without IPathFolder.
    QString GetPathText() override;
};
