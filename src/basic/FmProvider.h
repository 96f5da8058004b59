// The dialog of a provider ("供货商"): the number with its proposal button
// and the name (both required), the representative, contact, bank and tax
// data, and the comments. The two columns without a field travel with the
// provider unchanged.
#pragma once

#include "basic/FmBaseElement.h"

class QGridLayout;
class TProviderElement;

class TFmProvider : public TFmBaseElement {
    Q_OBJECT
public:
    TFmProvider();

    QToolButton* LSerialCode = nullptr;
    QAction* AcSetSN = nullptr;
    QLineEdit* ESerialCode = nullptr;
    QLineEdit* EProviderName = nullptr;
    QLineEdit* ESpokesman_Name = nullptr;
    QLineEdit* EAddress = nullptr;
    QLineEdit* EPhone = nullptr;
    QLineEdit* EZIP = nullptr;
    QLineEdit* EFax = nullptr;
    QLineEdit* EEmail = nullptr;
    QLineEdit* ETaxCode = nullptr;
    QLineEdit* EBankofdeposit = nullptr;
    QLineEdit* EAccount = nullptr;
    QPlainTextEdit* EComments = nullptr;

protected:
    bool AcceptsElement(const Ref<IInterface>& element) override;
    void LoadFields(const Ref<IInterface>& element) override;
    void SaveFields(const Ref<IInterface>& element) override;
    bool CheckFields() override;

private:
    void BuildNameArea(QGridLayout* grid);
    void BuildContactArea(QGridLayout* grid);
    void BuildBankArea(QGridLayout* grid);
    // Writes the register's next number into the number box.
    void SetSN();

    std::shared_ptr<TProviderElement> provider_;
};
