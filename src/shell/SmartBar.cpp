/*
 * Turns an element's navigation items into a row of clickable tabs on a picture. ShowItemsOf
 * collects the items, builds the parts, lays them out and then sizes and repaints the picture. A
 * mouse release on the picture comes back through ClickAt, which finds the part under the point
 * and hands its target to one of the callbacks given at construction. The picture belongs to the
 * window and is held weakly, so both paths first check that it still exists.
 */
#include "shell/SmartBar.h"

#include <QPainter>

#include "core/ListItemInterfaces.h"
#include "core/TextElement.h"
#include "core/ViewElement.h"
#include "core/WidgetRoutines.h"
#include "data/RvInterfaces.h"
#include "grid/BtnPartBuilder.h"
#include "grid/BtnPart_NormalTabSheet.h"
#include "grid/ClueOp.h"
#include "shell/ShellLog.h"

TSmartBar::TSmartBar(TWorkFlowImage* image, int height, TOpenTarget open, TShowDiagram diagram, TTellNothing nothing)
    : image_(image), height_(height), open_(std::move(open)), diagram_(std::move(diagram)), nothing_(std::move(nothing))
{
    // Without a picture the bar stays inert: no click is connected, and ShowItemsOf and ClickAt
    // return at once.
    if (!image_)
        return;
    image_->setObjectName(QStringLiteral("SmartBar"));
    image_->SetCanvasColor(ColorFromBgr(0xFAEFE6));
    // The lambda holds a bare pointer to this bar, so the connection is kept for the destructor to
    // cut.
    clicks_ = QObject::connect(image_, &TWorkFlowImage::MouseReleased, image_,
                     [this](Qt::MouseButton button, const QPoint& point) { ClickAt(button, point); });
}

TSmartBar::~TSmartBar()
{
    // The picture may outlive the bar inside its window.
    QObject::disconnect(clicks_);
}

Ref<IInterfaceList> TSmartBar::BuildSmartBarParts(IInterfaceList* items, int height)
{
    auto parts = std::make_shared<TInterfaceList>();
    TPartSize cell;
    SetPartSize(cell, 2 * height, height);
    const TPartMargins margins{8, 8, 8, 8};
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i) {
        const Ref<IInterface> item = items->Get(i);
        TTabSheetBtnBuilder tab;
        tab.Visible = true;
        tab.Margins = margins;
        tab.Bounds = GetSlotRect(cell, i);
        // The link is asked for first, so an item that is both a link and a text becomes a link
        // tab.
        if (auto link = query<IShortCutElement>(item)) {
            tab.Bounds.setHeight(height - 2);
            tab.Caption = link->GetCaption();
            tab.Target = link;
            parts->Add(BuildNormalTabSheet(tab));
        } else if (auto text = query<ITextElement>(item)) {
            tab.Caption = text->GetCaption();
            parts->Add(BuildActiveTabSheet(tab));
        }
    }
    return parts;
}

void TSmartBar::ShowItemsOf(const Ref<IInterface>& element)
{
    if (!image_)
        return;
    GuardedRun(lcShell(), [&] {
        if (!navItems_)
            navItems_ = std::make_shared<TInterfaceList>();
        // Emptied before the query, so an element without navigation items clears the bar instead
        // of keeping the previous tabs.
        navItems_->Clear();
        if (auto nav = query<IViewElement2>(element))
            nav->GetNavBars(navItems_);
    });
    image_->ClearParts();
    image_->SetParts(BuildSmartBarParts(navItems_.get(), height_));
    // The picture's size is not known until the parts are laid out, so a throwaway 1x1 image lends
    // the layout a painter with the picture's font.
    QImage measure(1, 1, QImage::Format_RGB32);
    QRect row;
    {
        QPainter canvas(&measure);
        canvas.setFont(image_->font());
        TPartSize cell;
        SetPartSize(cell, 2 * height_, height_ - 1);
        row = LayoutPartsInRow(cell, image_->Parts().get(), canvas);
    }
    // Leaves 8 pixels beyond the row each way: a row of 300x29 gives a picture of 308x37.
    image_->SetImageSize(row.width() + 8, row.height() + 8);
    image_->ClearCanvas();
    image_->Redraw();
}

void TSmartBar::ClickAt(Qt::MouseButton button, const QPoint& point)
{
    if (button != Qt::LeftButton || BarClickLock || !image_)
        return;
    // If a callback runs an event loop, another release can arrive before it returns; the lock
    // drops it.
    BarClickLock = true;
    GuardedRun(lcShell(), [&] {
        if (auto part = image_->PartAt(point)) {
            const int kind = part->HitTest(point);
            if (kind == DivHitClueElement) {
                auto target = part->GetTargetAt(point);
                if (query<IClueElement>(target) && diagram_)
                    diagram_(target);
            } else if (kind >= DivHitLink && kind <= DivHitTabLink) {
                if (auto target = part->GetTargetAt(point)) {
                    if (open_)
                        open_(target);
                } else {
                    // Redrawn before the user is told, so the picture is already up to date when
                    // the message comes.
                    image_->Redraw();
                    // ShownText is read from a normal tab sheet; a dead link on another kind of
                    // part is just redrawn.
                    auto tab = std::dynamic_pointer_cast<TBtnPart_NormalTabSheet>(part);
                    if (nothing_ && tab)
                        nothing_(tab->ShownText());
                }
            }
        }
    });
    BarClickLock = false;
}
