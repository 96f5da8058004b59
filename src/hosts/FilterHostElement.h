// One host found by the host search: the host object with the search's own
// list columns (provider first, the engine and guarantee numbers hidden) and
// a link that opens the host's receipt into storage.
#pragma once

#include "core/ListItemInterfaces.h"
#include "hosts/HostElement.h"

class TFilterHostElement : public THostElement, public virtual IShortCutElement {
public:
    QUuid GetIID() override { return THostElement::GetIID(); }
    QString GetCaption() override { return THostElement::GetCaption(); }
    QString GetHint() override { return THostElement::GetHint(); }
    QString GetTypeName() override { return THostElement::GetTypeName(); }

    // IPriorityListItem: 8 text columns.
    int GetColumnCount() override { return 8; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    // 0 shown, -1 hidden until the user shows it (engine and guarantee numbers).
    int GetColumnKind(int index) override;
    unsigned GetColumnFlags(int index) override;

    // IShortCutElement: the newest live receipt into storage of the host;
    // none while the host has only drafts.
    Ref<IInterface> GetTarget() override;
};
