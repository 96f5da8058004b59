// The dialog "业务单位" of a business unit: the number (with the button that
// proposes the next one, and automatic numbering by the hold flag
// "自动编号"), the name (required and unique) and the comments.
#pragma once

#include "basic/FmBaseElement.h"

class QAction;
class QGridLayout;
class QToolButton;
class TRefOrganElement;

class TFmRefOrgan : public TFmBaseElement {
    Q_OBJECT
public:
    TFmRefOrgan();

    QAction* AcSetSN = nullptr;
    QToolButton* LSerialCode = nullptr;
    QLineEdit* ESerialCode = nullptr;
    QLineEdit* ERefOrganName = nullptr;
    QPlainTextEdit* EComments = nullptr;
    // Shows the hold-flag menu; visible while "continue" is ticked.
    QToolButton* BtHold = nullptr;

protected:
    bool AcceptsElement(const Ref<IInterface>& element) override;
    // A new unit starts cleared, numbered when the hold flag says so.
    void PrepareNew(const Ref<IInterface>& element) override;
    void LoadFields(const Ref<IInterface>& element) override;
    void SaveFields(const Ref<IInterface>& element) override;
    bool CheckFields() override;
    bool SwallowsMemoKeys() override { return true; }

private:
    void BuildNumberArea(QGridLayout* grid);
    void BuildNameArea(QGridLayout* grid);
    void BuildHoldButton();
    void SetTabOrder();
    void SetSN();

    std::shared_ptr<TRefOrganElement> unit_;
};
