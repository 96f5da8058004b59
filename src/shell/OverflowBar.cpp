/*
 * Shows a row of pictures cut off at the last place where whole parts fit, and offers the rest in
 * a menu. Arrange does the measuring: it lays the row out at its full width, sets cut_ and sizes
 * the clipping widget that holds the row. It runs when the content, the bar's size or the row's
 * layout changes. HiddenParts compares the parts with cut_, so its answer is that of the last
 * Arrange, and the menu is filled from it each time it opens.
 */
#include "shell/OverflowBar.h"

#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QToolButton>
#include <algorithm>

#include "grid/BtnPart.h"
#include "grid/WorkFlowImage.h"
#include "shell/ShellLog.h"

TOverflowBar::TOverflowBar(QWidget* parent) : QWidget(parent)
{
    clip_ = new QWidget(this);
    clip_->setObjectName(QStringLiteral("OverflowClip"));
    more_ = new QToolButton(this);
    more_->setObjectName(QStringLiteral("btnOverflow"));
    more_->setText(QStringLiteral("»"));
    more_->setAutoRaise(true);
    more_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(more_);
    menu->setObjectName(QStringLiteral("ppmOverflow"));
    // Filled on opening, so texts and enabled states are those of that moment.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillOverflowMenu(*menu); });
    more_->setMenu(menu);
    more_->hide();
}

TOverflowBar::~TOverflowBar()
{
    // The row is a child widget and is deleted later, in the QWidget destructor. The filter is
    // removed first, so that none of its events reaches a bar already half destroyed.
    if (content_)
        content_->removeEventFilter(this);
}

void TOverflowBar::SetContent(QWidget* content)
{
    if (content_)
        content_->removeEventFilter(this);
    content_ = content;
    if (content_) {
        content_->setParent(clip_);
        content_->installEventFilter(this);
        // setParent hides a widget, so it has to be shown again.
        content_->show();
    }
    Arrange();
    updateGeometry();
}

QSize TOverflowBar::sizeHint() const
{
    return content_ ? content_->sizeHint() : QSize(0, 0);
}

QSize TOverflowBar::minimumSizeHint() const
{
    // The height stays that of the row: the bar gives way in width, not in height.
    return QSize(more_->sizeHint().width(), content_ ? content_->sizeHint().height() : 0);
}

void TOverflowBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Arrange();
}

bool TOverflowBar::eventFilter(QObject* watched, QEvent* event)
{
    // A picture of the row took another size (the smart bar shows another
    // element's items): the row is measured and cut again.
    if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        GuardedRun(lcShell(), [&] {
            Arrange();
            updateGeometry();
        });
    }
    // The base class returns false, so the row still handles its own layout request.
    return QWidget::eventFilter(watched, event);
}

QRect TOverflowBar::BoundsInRow(const TShownPart& part)
{
    // A part's bounds are relative to its picture; adding the picture's position makes parts of
    // different pictures comparable.
    return part.Part->GetBounds().translated(part.Image->pos());
}

QList<TOverflowBar::TShownPart> TOverflowBar::AllParts() const
{
    QList<TShownPart> parts;
    if (!content_)
        return parts;
    for (auto* image : content_->findChildren<TWorkFlowImage*>(QString(), Qt::FindDirectChildrenOnly)) {
        // isHidden is true just for pictures hidden themselves, not for those whose window is not
        // shown yet, so measuring works before the first show.
        if (image->isHidden())
            continue;
        for (const auto& part : ItemsOf<IDivPart>(image->Parts().get()))
            if (!part->GetBounds().isEmpty())
                parts.append(TShownPart{image, part});
    }
    // Child order need not be the order on screen. Parts with the same left edge keep the order
    // they were found in.
    std::stable_sort(parts.begin(), parts.end(), [](const TShownPart& a, const TShownPart& b) {
        return BoundsInRow(a).left() < BoundsInRow(b).left();
    });
    return parts;
}

void TOverflowBar::Arrange()
{
    if (!content_) {
        more_->hide();
        clip_->setGeometry(QRect());
        return;
    }
    const QSize row = content_->sizeHint();
    content_->resize(row);
    // A hidden widget gets its resize event only when shown, so the layout is run by hand.
    // AllParts needs the pictures' new positions below.
    if (QLayout* layout = content_->layout())
        layout->setGeometry(QRect(QPoint(), row));
    cut_ = row.width();
    // A row exactly as wide as the bar fits; room for the button is given up only when something
    // has to be cut.
    if (row.width() > width()) {
        // Only whole parts show, left of the button.
        const int room = std::max(0, width() - more_->sizeHint().width());
        cut_ = room;
        for (const TShownPart& part : AllParts()) {
            const QRect bounds = BoundsInRow(part);
            // The cut moves left to the start of a part that does not fit. With a bar of 300, a
            // button of 20 and parts at 0 to 100, 100 to 250 and 250 to 350, the room is 280, the
            // third part passes it and the cut becomes 250. A part ending exactly at 280 stays.
            if (bounds.left() + bounds.width() > room)
                cut_ = std::min(cut_, bounds.left());
        }
        more_->setGeometry(cut_, 0, more_->sizeHint().width(), height());
        more_->show();
    } else {
        more_->hide();
    }
    clip_->setGeometry(0, 0, cut_, height());
    // The row keeps its full width and is centred in height: 24 in a bar of 30 starts at 3.
    content_->move(0, (height() - row.height()) / 2);
}

QList<TOverflowBar::TShownPart> TOverflowBar::HiddenParts() const
{
    QList<TShownPart> hidden;
    for (const TShownPart& part : AllParts())
        if (BoundsInRow(part).left() >= cut_)
            hidden.append(part);
    return hidden;
}

void TOverflowBar::FillOverflowMenu(QMenu& menu) const
{
    menu.clear();
    for (const TShownPart& shown : HiddenParts()) {
        auto button = std::dynamic_pointer_cast<TBtnPart>(shown.Part);
        // Parts of other types and invisible buttons get no menu item.
        if (!button || !button->IsVisible())
            continue;
        QAction* item = menu.addAction(button->ShownText());
        // A caption leads nowhere; a button or a link while it is enabled.
        const QPoint middle = button->GetBounds().center();
        // HitTest gets the middle in the picture's coordinates, as GetBounds gives them, not in
        // the row's.
        item->setEnabled(button->IsEnabled() && button->HitTest(middle) != DivHitNone);
        QPointer<TWorkFlowImage> image(shown.Image);
        const Ref<IDivPart> part = shown.Part;
        // The menu can outlive a picture: with the picture as context the connection ends when it
        // is destroyed. The captured part stays alive as long as the connection.
        connect(item, &QAction::triggered, shown.Image, [image, part] {
            if (image)
                image->ClickPart(part);
        });
    }
}

#include "moc_OverflowBar.cpp"
