// The drop-down list of the in-place editor: a pop-up list that searches
// incrementally as the user types (a pause of more than two seconds starts
// a new search) and closes on a mouse release, accepting when the release
// lies inside the list.
#pragma once

#include <QElapsedTimer>
#include <QListWidget>

class TAdvInplaceEdit;

class TAdvPopupListbox : public QListWidget {
    Q_OBJECT
public:
    explicit TAdvPopupListbox(TAdvInplaceEdit* owner);

    QString SearchText() const { return searchText_; }
    // Adds a typed character to the search at a time in milliseconds
    // (the program's clock) and selects the first item that begins with it.
    void Search(QChar ch, qint64 now);
    void ClearSearch() { searchText_.clear(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TAdvInplaceEdit* owner_;
    QString searchText_;
    qint64 lastKey_ = -1;
    QElapsedTimer clock_;
};
