// The picker "网点选择" that asks for one sale place: an element box showing
// the chosen sale place and a button "销售网点..." that asks the box's
// selector (attached by the caller) for one. OK needs a sale place.
#pragma once

#include <QDialog>

#include "core/CoreInterfaces.h"

class ISalePlaceElement;
class QPushButton;
class QToolButton;
class TElementEdit;

class TFmSelectSalePlace : public QDialog {
    Q_OBJECT
public:
    explicit TFmSelectSalePlace(QWidget* parent = nullptr);

    // The chosen sale place after OK; null when none.
    Ref<ISalePlaceElement> SelectedSalePlace() const;

    TElementEdit* ESalePlace = nullptr;
    QToolButton* BtSalePlace = nullptr;
    QPushButton* BtOK = nullptr;
    QPushButton* BtCancel = nullptr;

private:
    void BuildChoiceArea();
    void BuildButtons();
    void Confirm();
};
