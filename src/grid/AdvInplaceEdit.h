// The in-place editor of the editable grid with the edit styles a cell asks
// for: plain text, an ellipsis button that runs a form action or picks
// elements, a drop-down pick list of texts or elements (incremental search
// in the open list), a check box with or without a caption, and a blank
// button area for dates. Chosen values go back through the grid.
#pragma once

#include <QStringList>
#include <functional>

#include "core/CoreInterfaces.h"
#include "grid/OrvikInplaceEdit.h"
#include "platform/PasteGuard.h"

class TAdvDrawGrid;
class TAdvPopupListbox;

// An editable grid of a document's lines (`columns` columns, 100 rows of
// 20 px, a footer, resizable columns, at least 180 px high) whose cells are
// edited in TAdvInplaceEdit editors in the grid's font.
TAdvDrawGrid* NewLinesGrid(QWidget* parent, const QString& objectName, int columns);

class TAdvInplaceEdit : public TOrvikInplaceEdit, public TPasteTarget {
    Q_OBJECT
public:
    explicit TAdvInplaceEdit(TAdvDrawGrid* grid);
    ~TAdvInplaceEdit() override;

    TAdvDrawGrid* AdvGrid() const { return grid_; }
    int EditStyle() const { return style_; }
    int ButtonWidth() const { return buttonWidth_; }
    int DropDownRows() const { return dropDownRows_; }
    void SetDropDownRows(int rows) { dropDownRows_ = rows; }
    bool ListVisible() const { return listVisible_; }
    TAdvPopupListbox* PickList() const { return pickList_; }
    QString CheckCaption() const { return checkCaption_; }
    // The button area (styles other than plain), in editor coordinates.
    QRect ButtonRect() const;
    // The check box of the check styles, in editor coordinates.
    QRect CheckBoxRect() const;
    // Flips the check value; with `toGrid` the grid gets it at once.
    void ToggleCheck(bool toGrid);

    void UpdateContents() override;
    void BoundsChanged() override;
    // The ellipsis action: the form's handler, or the element picker.
    virtual void DoEditButtonClick();
    // Enter, Escape and Alt+Up/Down for the list; true when consumed.
    virtual bool DoDropDownKeys(int key, Qt::KeyboardModifiers modifiers);
    virtual void DoGetPickListItems();
    virtual void DropDown();
    // Hides the open pick list; with Accept the chosen item goes to the grid.
    virtual void CloseUp(bool Accept);
    // Keys by the edit style (check boxes, Enter as Tab or Down, the list).
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    // A paste: text of several lines goes over the grid's rows from this
    // cell down, other text into the cell as typed.
    void PasteText(const QString& text) override;

    // Supplies the pick items of a cell; true when it did.
    std::function<bool(int col, int row, QStringList& items)> OnGetPickListItems;
    // The ellipsis action of the form.
    std::function<void(TAdvDrawGrid*)> OnEditButtonClick;

protected:
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void DblClick() override;
    void PaintWindow(QPainter& painter) override;
    bool PaintsText() const override;
    // Mouse enter and leave (the button's hot look), focus loss (the list
    // closes), and a double click on the button area (ignored).
    bool WndProc(QEvent* event) override;

private:
    void PaintButton(QPainter& painter);
    void PaintCheck(QPainter& painter);
    void PickNextItem();
    // The value of a list item: the text after the first "=", or the text.
    static QString ItemValue(const QString& item);
    void FillPicked(const Ref<IInterfaceList>& picked);

    TAdvDrawGrid* grid_;
    int buttonWidth_;
    TAdvPopupListbox* pickList_ = nullptr;
    TAdvPopupListbox* activeList_ = nullptr;
    int style_ = 0;
    int dropDownRows_ = 0;
    bool listVisible_ = false;
    bool tracking_ = false;
    bool pressed_ = false;
    bool pickListLoaded_ = false;
    bool mouseInControl_ = false;
    QString checkCaption_;
    Ref<IInterfaceList> pickElements_;
};
