// The column chooser: which columns a table shows, in which order and under
// which captions.
#pragma once

#include <QDialog>

#include "core/CellColumn.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class TColumnsAbleOp;

// The result is Accepted once the layout has received the edited columns, and Rejected when the
// user cancels.
class TFmDesignColumns : public QDialog {
    Q_OBJECT
public:
    TFmDesignColumns(TColumnsAbleOp* layout, bool allowDefault, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    QCheckBox* DefaultCheck() const { return default_; }
    QPushButton* UpButton() const { return up_; }
    QPushButton* DownButton() const { return down_; }
    QPushButton* ResetButton() const { return reset_; }
    QPushButton* SystemButton() const { return system_; }
    QPushButton* RenameButton() const { return rename_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    // Asks for a name; tests replace it.
    static std::function<bool(const QString& caption, QString& name)>& NameAsker();

private slots:
    void MoveUp();
    void MoveDown();
    void ResetData();
    void SystemDefault();
    void Rename();
    void Confirm();

private:
    void Fill(const TCellColumns& columns, bool useDisplayCaptions);
    void Swap(int a, int b);

    // Not deleted by the dialog; it must live as long, because ResetData, SystemDefault and
    // Confirm still use it.
    TColumnsAbleOp* layout_;
    // Working copy whose index is the row in list_. Fill replaces both and Swap exchanges entries
    // in both, so neither may be reordered alone.
    TCellColumns columns_;
    QListWidget* list_;
    QCheckBox* default_;
    // These pointers have no initialiser: the constructor sets them, and the dialog deletes the
    // buttons as their parent.
    QPushButton *up_, *down_, *reset_, *system_, *rename_, *ok_, *cancel_;
};
