// The dialog "资金账户" of a capital account: short name, name (required),
// bank of deposit, account number and comments.
#pragma once

#include "basic/FmBaseElement.h"

class QGridLayout;

class TFmCapitalAccount : public TFmBaseElement {
    Q_OBJECT
public:
    TFmCapitalAccount();

    QLineEdit* ESN = nullptr;
    QLineEdit* ECapitalAccountName = nullptr;
    QLineEdit* EBankofdeposit = nullptr;
    QLineEdit* EAccount = nullptr;
    QPlainTextEdit* EComments = nullptr;

protected:
    bool AcceptsElement(const Ref<IInterface>& element) override;
    void LoadFields(const Ref<IInterface>& element) override;
    void SaveFields(const Ref<IInterface>& element) override;
    // An empty name is refused with a message; the name box takes the focus.
    bool CheckFields() override;
    bool SwallowsMemoKeys() override { return true; }

private:
    void BuildAccountArea(QGridLayout* grid);
    void BuildCommentsArea(QGridLayout* grid);
    QLineEdit* AddEdit(QGridLayout* grid, int row, const QString& label, const char* name, int width);
};
