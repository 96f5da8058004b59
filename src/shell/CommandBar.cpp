/*
 * Fills a TWorkFlowImage with a row of speed buttons and routes clicks on its parts. The
 * constructor draws the normal and greyed pictures and connects the mouse signal; Init_CommBarDivs
 * then builds the parts, measures them and sizes the image to fit. ClickAt hands a clicked clue to
 * the diagram callback and a clicked link to the open callback. A bar made without an image does
 * nothing.
 */
#include "shell/CommandBar.h"

#include <QPainter>
#include <QPainterPath>

#include "core/WidgetRoutines.h"
#include "data/RvInterfaces.h"
#include "grid/BtnPartBuilder.h"
#include "grid/ClueOp.h"
#include "shell/ShellLog.h"

namespace {
constexpr int CommandImageSize = 24;
constexpr int CommandBarHeight = 30;

// One picture of the strip, drawn in `ink`.
void DrawCommandPicture(QPainter& p, int index, const QColor& ink)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Moves the origin to the picture's own cell, so the shapes below use coordinates within 24 by
    // 24; picture 3 starts at x = 72.
    p.translate(index * CommandImageSize, 0);
    QPen pen(ink, 2);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (index) {
    case 0:  // fold the task panel: two chevrons to the left
        p.drawPolyline(QPolygon({QPoint(12, 6), QPoint(6, 12), QPoint(12, 18)}));
        p.drawPolyline(QPolygon({QPoint(18, 6), QPoint(12, 12), QPoint(18, 18)}));
        break;
    case 2:  // print preview: a page under a magnifier
        p.drawRect(4, 3, 12, 16);
        p.drawEllipse(QPoint(14, 13), 5, 5);
        p.drawLine(18, 17, 21, 21);
        break;
    case 3:  // print: a printer with a sheet
        p.drawRect(7, 3, 10, 6);
        p.drawRoundedRect(3, 9, 18, 8, 2, 2);
        p.drawRect(7, 14, 10, 7);
        break;
    case 4:  // export: a small table with an arrow
        p.drawRect(3, 4, 13, 15);
        p.drawLine(3, 9, 16, 9);
        p.drawLine(9, 4, 9, 19);
        p.drawLine(14, 14, 21, 14);
        p.drawPolyline(QPolygon({QPoint(18, 11), QPoint(21, 14), QPoint(18, 17)}));
        break;
    case 5:  // recheck: a tick in a box
        p.drawRect(3, 3, 18, 18);
        pen.setWidth(3);
        p.setPen(pen);
        p.drawPolyline(QPolygon({QPoint(7, 12), QPoint(11, 16), QPoint(18, 7)}));
        break;
    // Index 1 has no drawing and leaves its cell transparent, which keeps the later pictures at
    // their own indexes.
    default:
        break;
    }
    p.restore();
}

std::shared_ptr<const TImageList> MakeCommandImages(const QColor& ink)
{
    // Six cells of 24 make a strip 144 wide, matching the loop below; a new picture needs both
    // counts raised.
    QPixmap strip(CommandImageSize * 6, CommandImageSize);
    strip.fill(Qt::transparent);
    {
        // The inner block ends the painter before the strip is cut into images.
        QPainter p(&strip);
        for (int i = 0; i < 6; ++i)
            DrawCommandPicture(p, i, ink);
    }
    return TImageList::FromStrip(strip, CommandImageSize);
}
}  // namespace

TCommandBar::TCommandBar(TWorkFlowImage* image, TOpenTarget open, TShowDiagram diagram)
    : image_(image),
      open_(std::move(open)),
      diagram_(std::move(diagram)),
      images_(MakeCommandImages(QColor(0x50, 0x50, 0x50))),
      disabledImages_(MakeCommandImages(QColor(0xB4, 0xB4, 0xB4)))
{
    if (!image_)
        return;
    image_->setObjectName(QStringLiteral("CommBar"));
    image_->SetCanvasColor(ColorFromBgr(0xFAEFE6));
    // The image is the connection's context object, but the lambda captures this bar, so Qt drops
    // the connection by itself only when the image goes.
    clicks_ = QObject::connect(image_, &TWorkFlowImage::MouseReleased, image_,
                               [this](Qt::MouseButton button, const QPoint& point) { ClickAt(button, point); });
}

TCommandBar::~TCommandBar()
{
    // Needed when the bar goes before its image; a later click would otherwise call into a
    // destroyed object.
    QObject::disconnect(clicks_);
}

void TCommandBar::Init_CommBarDivs(const std::vector<TButton>& buttons)
{
    if (!image_)
        return;
    auto parts = std::make_shared<TInterfaceList>();
    for (const auto& button : buttons) {
        TSpeedBtnBuilder b;
        // A button marked DisabledImageOnly gets no normal pictures, only the greyed set.
        b.Images = button.DisabledImageOnly ? nullptr : ButtonImages(false);
        b.DisabledImages = ButtonImages(true);
        b.ImageIndex = button.ImageIndex;
        b.Caption = button.Caption;
        b.ImageOnly = button.ImageOnly;
        b.Visible = true;
        b.Background = ColorFromBgr(0xFAEFE6);
        b.Enabled = button.StartsEnabled;
        b.Margins = TPartMargins{5, 5, 5, 5};
        // Copied because the handler is kept in the part after this loop, when the reference to
        // the button may no longer be valid.
        auto run = button.Run;
        auto handler = [run](const Ref<IInterface>&) {
            if (run)
                run();
        };
        // With an Enabled callback the action can ask for its state; without one only the handler
        // is passed.
        b.Action = button.Enabled ? NewActionEvent(b, button.Enabled, handler) : NewHandlerActionEvent(b, handler);
        parts->Add(BuildSpeedBtn(b));
    }
    image_->ClearParts();
    image_->SetParts(parts);
    // A one-pixel image is enough, as it only gives the layout a painter with the bar's font to
    // measure text.
    QImage measure(1, 1, QImage::Format_RGB32);
    QRect row;
    {
        QPainter canvas(&measure);
        canvas.setFont(image_->font());
        TPartSize cell;
        // The layout starts from a cell of 60 by 30, and the image then takes the size of the
        // resulting row.
        SetPartSize(cell, 2 * CommandBarHeight, CommandBarHeight);
        row = LayoutPartsInRow(cell, image_->Parts().get(), canvas);
    }
    image_->SetImageSize(row.width(), row.height());
    image_->ClearCanvas();
    image_->Redraw();
}

void TCommandBar::RefreshChangedParts()
{
    if (image_)
        image_->RefreshChangedParts();
}

void TCommandBar::ClickAt(Qt::MouseButton button, const QPoint& point)
{
    // Clicks arriving while another is being handled are dropped, for instance when a callback
    // runs its own event loop.
    if (button != Qt::LeftButton || BarClickLock || !image_)
        return;
    BarClickLock = true;
    GuardedRun(lcShell(), [&] {
        if (auto part = image_->PartAt(point)) {
            const int kind = part->HitTest(point);
            if (kind == DivHitClueElement) {
                auto target = part->GetTargetAt(point);
                if (query<IClueElement>(target) && diagram_)
                    diagram_(target);
            } else if (kind >= DivHitLink && kind <= DivHitTabLink) {
                // The range test relies on the order of the hit constants: every kind from
                // DivHitLink to DivHitTabLink opens its target.
                if (auto target = part->GetTargetAt(point); target && open_)
                    open_(target);
            }
        }
    });
    // Released outside the guarded lambda, so clicks that hit no part or no target also free the
    // bar.
    BarClickLock = false;
}
