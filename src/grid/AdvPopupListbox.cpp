/*
 * Runs the open pick list of an in-place editor. A key goes first to the editor's DoDropDownKeys,
 * then to the incremental search, and what neither takes goes to QListWidget. A mouse release or
 * an outside hide ends in the editor's CloseUp, which gets true only for a release inside the
 * list. The search text and the time of the last key carry over from one key press to the next.
 */
#include "grid/AdvPopupListbox.h"

#include <QKeyEvent>

#include "grid/AdvInplaceEdit.h"
#include "grid/GridLog.h"

namespace {
constexpr qint64 kSearchPauseMs = 2000;
constexpr int kMaxSearchLength = 32;
}  // namespace

TAdvPopupListbox::TAdvPopupListbox(TAdvInplaceEdit* owner) : QListWidget(owner), owner_(owner)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_NoMouseReplay);
    setObjectName(QStringLiteral("AdvPopupListbox"));
    setUniformItemSizes(true);
    clock_.start();
    hide();
}

void TAdvPopupListbox::Search(QChar ch, qint64 now)
{
    // lastKey_ is -1 before the first key. After a key at 1000 ms, one at 3000 still extends the
    // search, as the gap must exceed 2000; one at 3001 starts anew.
    if (lastKey_ < 0 || now - lastKey_ > kSearchPauseMs)
        searchText_.clear();
    lastKey_ = now;
    if (searchText_.size() < kMaxSearchLength)
        searchText_ += ch;
    // Without a match the selection stays, but the typed character is kept, so longer text matches
    // nothing either until a pause or Backspace clears it.
    for (int i = 0; i < count(); ++i)
        if (item(i)->text().startsWith(searchText_, Qt::CaseInsensitive)) {
            setCurrentRow(i);
            return;
        }
}

void TAdvPopupListbox::keyPressEvent(QKeyEvent* event)
{
    // A key the handler took, or a failed handler, goes no further.
    const bool taken = Guarded(lcGrid(), true, [&] {
        if (owner_->DoDropDownKeys(event->key(), event->modifiers())) {
            event->accept();
            return true;
        }
        // Backspace drops the whole search text, not just its last character. Escape arrives here
        // only if the editor did not consume it.
        if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Escape) {
            searchText_.clear();
            event->accept();
            return true;
        }
        const QString text = event->text();
        if (!text.isEmpty() && text.at(0).isPrint()) {
            Search(text.at(0), clock_.elapsed());
            event->accept();
            return true;
        }
        return false;
    });
    if (!taken)
        QListWidget::keyPressEvent(event);
}

void TAdvPopupListbox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    GuardedRun(lcGrid(), [&] {
        const bool inside = rect().contains(event->position().toPoint());
        if (inside)
            if (QListWidgetItem* under = itemAt(event->position().toPoint()))
                setCurrentItem(under);
        owner_->CloseUp(inside);
    });
}

void TAdvPopupListbox::hideEvent(QHideEvent* event)
{
    QListWidget::hideEvent(event);
    // Closed from outside (a click elsewhere): nothing is taken.
    if (owner_->ListVisible())
        owner_->CloseUp(false);
}

#include "moc_AdvPopupListbox.cpp"
