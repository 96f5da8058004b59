// The dialog "销售网点" of a sale place: number (with the button that
// proposes the next one), name, representative, address, postal code,
// phone, fax, e-mail, comments and the list of employees. Number and name
// are required.
#pragma once

#include "basic/FmBaseElement.h"

class QAction;
class QGridLayout;
class QToolButton;
class TSalePlaceElement;

class TFmSalePlace : public TFmBaseElement {
    Q_OBJECT
public:
    TFmSalePlace();

    QAction* AcSetSN = nullptr;
    QToolButton* LSerialCode = nullptr;
    QLineEdit* ESerialCode = nullptr;
    QLineEdit* ESalePlaceName = nullptr;
    QLineEdit* ESpokesman = nullptr;
    QLineEdit* EAddress = nullptr;
    QLineEdit* EZIP = nullptr;
    QLineEdit* EPhone = nullptr;
    QLineEdit* EFax = nullptr;
    QLineEdit* EEmail = nullptr;
    QPlainTextEdit* EComments = nullptr;
    QPlainTextEdit* EEmployees = nullptr;

protected:
    bool AcceptsElement(const Ref<IInterface>& element) override;
    void LoadFields(const Ref<IInterface>& element) override;
    void SaveFields(const Ref<IInterface>& element) override;
    bool CheckFields() override;

private:
    void BuildNumberArea(QGridLayout* grid);
    void BuildContactArea(QGridLayout* grid);
    void BuildMemoArea(QGridLayout* grid);
    void SetTabOrder();
    QLineEdit* AddEdit(QGridLayout* grid, int row, QWidget* label, const char* name);
    // Writes the next number into the number box.
    void SetSN();

    std::shared_ptr<TSalePlaceElement> place_;
};
