/*
 * Shows the children as tabs of one page and works out afresh, at each rendering, which of them is
 * open. SelectedIndex compares the children's last access ticks with the tick of the last tab
 * choice, and GetTabPage draws the bar and the winner's HTML. FindByLink does not switch tabs
 * itself: it returns a command that, once run, records the choice for the next rendering.
 */
#include "data/MutiVrManager.h"

#include "core/ActionEvent.h"
#include "core/TickCount.h"
#include "core/ViewElement.h"
#include "data/DataLog.h"

namespace {

const char kMutiVrStyle[] =
    "<style>.tab_menu{width:100%}"
    ".tab_style_menu{background-color:#F3F3EF;margin:10px 2px 0px 2px;border:1px solid #A1B3BB;"
    "padding:6px 6px 5px 6px;width:200px;text-align:center;font-size:medium}"
    ".tab_style_menu_Selected{background-color:#fff;margin:9px 0 0 0;border-top:2px solid #F6B336;"
    "border-left:1px solid #919B9C;border-right:1px solid #919B9C;padding:6px 6px 5px 6px;width:230px;"
    "text-align:center;font-size:medium;font-weight:bold}"
    ".tab_style_main{padding:10px 8px}</style>";

}  // namespace

int TMutiVrManager::SelectedIndex()
{
    EnsureLoaded();
    auto items = GetItems();
    int selected = 0;
    std::int64_t best = 0;
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i) {
        SynchronizeIfNeeded(items->Get(i).get(), nullptr);
        std::int64_t tick = 0;
        if (auto syntax = query<ISyntax>(items->Get(i)))
            tick = syntax->GetLastAccess();
        // The choice counts for its own tab only and never lowers that child's tick. With ticks
        // 500 and 300, choosing the second tab at 900 gives it 901 and opens it; a visit to the
        // first at 1200 opens that one again.
        if (i == chosen_)
            tick = std::max(tick, chosenTick_);
        // Strictly greater, so equal ticks go to the earlier child and all zeros leave the first
        // open.
        if (tick > best) {
            best = tick;
            selected = i;
        }
    }
    return selected;
}

QString TMutiVrManager::GetTabPage()
{
    return Guarded(lcData(), QString(), [&]() -> QString {
        const int selected = SelectedIndex();
        auto items = GetItems();
        const int count = items ? items->Count() : 0;
        QString bar, body;
        for (int i = 0; i < count; ++i) {
            const int n = i + 1;
            // A child without IElement gets no tab, yet its number is not given to the next, so n
            // stays position plus one.
            if (auto element = query<IElement>(items->Get(i)))
                bar += QStringLiteral("<span class=\"%1\" id=\"tab_menu_%2\"><a href=\"zuride:self.tab[%2]\">%3</a></span> ")
                           .arg(i == selected ? QStringLiteral("tab_style_menu_Selected") : QStringLiteral("tab_style_menu"))
                           .arg(n)
                           .arg(element->GetCaption().toHtmlEscaped());
            if (i != selected)
                continue;
            if (auto html = query<IHtmlAble>(items->Get(i))) {
                QString text;
                html->GetHtml(nullptr, text);
                // The child's HTML goes in last, so a "%1" inside it is not taken for a place
                // marker.
                body = QStringLiteral("<div class=\"tab_style_main\" id=\"tab_value_%1\">%2</div>").arg(n).arg(text);
            }
        }
        // The page view puts the body into the standard page.
        return QStringLiteral("%1<div> <div id=\"tab_menu\" class=\"tab_menu\">%2</div> <div id=\"tab_main\">%3</div></div>")
            .arg(QString::fromUtf8(kMutiVrStyle), bar, body);
    });
}

Ref<IInterface> TMutiVrManager::FindByLink(const QString& link)
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        LastAccessTick = GetTickCount64();
        if (link.startsWith(QLatin1String("tab["), Qt::CaseInsensitive) && link.endsWith(QLatin1Char(']'))) {
            bool ok = false;
            // Four characters before the number and one after: "tab[12]" has length 7, and mid(4,
            // 2) gives "12".
            const int n = link.mid(4, link.size() - 5).toInt(&ok);
            if (!ok)
                return nullptr;
            // The range of n is not checked here. A number beyond the tabs matches no child in
            // SelectedIndex, and the access ticks alone decide.
            return NewSelfCommand(SelfRef(), [n](const Ref<IInterface>& self) {
                if (auto* manager = dynamic_cast<TMutiVrManager*>(self.get())) {
                    manager->chosen_ = n - 1;
                    // One past the present tick, so the choice also beats a child visited in the
                    // same millisecond.
                    manager->chosenTick_ = GetTickCount64() + 1;
                }
            });
        }
        return AskChildren(link);
    });
}

HResult TMutiVrManager::AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b)
{
    return Guarded(lcData(), E_FAIL, [&] {
        EnsureLoaded();
        auto items = GetItems();
        auto first = items && items->Count() > 0 ? query<IContextMenuAble>(items->Get(0)) : nullptr;
        return first ? first->AddMenuItems(menu, view, a, b) : S_FALSE;
    });
}
