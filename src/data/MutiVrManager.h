// A node that shows several document-kind managers as the tabs of one HTML
// page and resolves element paths through them. A tab is chosen by its link
// ("zuride:self.tab[n]"), which shows the page again with that tab open.
#pragma once

#include <QString>
#include <cstdint>

#include "core/ListItemInterfaces.h"
#include "data/DBSimpleFolder.h"

class TMutiVrManager : public TDBSimpleFolder, public virtual IHrefIconElement, public virtual IContextMenuAble {
public:
    QString GetTitleText() override { return QStringLiteral("MutiVrManager"); }
    virtual QString GetHintText() { return QStringLiteral("MutiVrManager"); }
    QString GetHint() override { return GetHintText(); }
    // IViewElement: the tab page (HTML).
    int GetViewKind() override { return ViewKindHtml; }
    void GetViewData(QVariant& data) override { data = GetTabPage(); }
    QString GetIconUrl() override { return QString(); }
    // "tab[n]" is the command that opens tab n; any other segment is asked of
    // each child that resolves paths, in order, until one answers.
    Ref<IInterface> FindByLink(const QString& link) override;
    // IContextMenuAble: the first child's menu.
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;

    // The position (0-based) of the child shown open: the one last visited
    // or chosen, the first when none was.
    int SelectedIndex();
    // The whole page: the tab bar and the open child's HTML.
    QString GetTabPage();

private:
    int chosen_ = -1;
    std::int64_t chosenTick_ = 0;
};
