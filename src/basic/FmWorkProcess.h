// The dialog of a work process ("流程"): the code and the name (both
// required), the steps that may follow it, picked from the register, and
// the comments.
#pragma once

#include "basic/FmBaseElement.h"

class QGridLayout;
class QLabel;
class TElmentListEdit;
class TWorkProcessElement;

class TFmWorkProcess : public TFmBaseElement {
    Q_OBJECT
public:
    TFmWorkProcess();

    QLabel* LSN = nullptr;
    QLabel* LProductName = nullptr;
    QLineEdit* ESN = nullptr;
    QLineEdit* EWorkProcessName = nullptr;
    TElmentListEdit* EWorkProcessList = nullptr;
    QAction* AcAddWorkProcess = nullptr;
    QToolButton* BtAddWorkProcess = nullptr;
    QPlainTextEdit* EComments = nullptr;

protected:
    // The next entry after "continue" starts with the values just stored.
    bool StartsEmpty() const override { return false; }
    bool AcceptsElement(const Ref<IInterface>& element) override;
    void LoadFields(const Ref<IInterface>& element) override;
    void SaveFields(const Ref<IInterface>& element) override;
    bool CheckFields() override;

private:
    void BuildNameArea(QGridLayout* grid);
    void BuildSuccessorArea(QGridLayout* grid);
    // Lets the user pick steps of the register and appends them.
    void AddWorkProcess();

    std::shared_ptr<TWorkProcessElement> process_;
};
