// The dialog "金融机构信息" of a bank: short name, full name, contact,
// address, phone, fax, the financing channel (typed or picked from the
// channels already stored) and the comments. Short name, full name and
// channel are required.
#pragma once

#include "basic/FmBaseElement.h"

class QComboBox;
class QGridLayout;
class TBankElement;

class TFmBank : public TFmBaseElement {
    Q_OBJECT
public:
    TFmBank();

    QLineEdit* EShortName = nullptr;
    QLineEdit* EFullName = nullptr;
    QLineEdit* ESpokesman = nullptr;
    QLineEdit* EAddress = nullptr;
    QLineEdit* EPhone = nullptr;
    QLineEdit* EFax = nullptr;
    QComboBox* CbChannel = nullptr;
    QPlainTextEdit* EComments = nullptr;

protected:
    bool AcceptsElement(const Ref<IInterface>& element) override;
    void LoadFields(const Ref<IInterface>& element) override;
    void SaveFields(const Ref<IInterface>& element) override;
    bool CheckFields() override;

private:
    void BuildNameArea(QGridLayout* grid);
    void BuildContactArea(QGridLayout* grid);
    void BuildChannelArea(QGridLayout* grid);
    QLineEdit* AddEdit(QGridLayout* grid, int row, const QString& label, const char* name);
};
