// The dialog of a machine model ("主机型号"): the model (required, fixed
// once the model is stored), the product name (required), the manufacturer,
// the main provider picked from the provider register, the reference price
// in units of ten thousand, the engine models and the optional equipment
// (one per line) and the comments.
#pragma once

#include "basic/FmBaseElement.h"

class QAction;
class QGridLayout;
class QLabel;
class QToolButton;
class TElementEdit;
class TModelElement;
class TMoneyEdit;

class TFmmodel : public TFmBaseElement {
    Q_OBJECT
public:
    TFmmodel();

    QLabel* LmodelName = nullptr;
    QLabel* LProductName = nullptr;
    QLineEdit* EmodelName = nullptr;
    QLineEdit* EProductName = nullptr;
    QLineEdit* EFactory_Name = nullptr;
    TElementEdit* EProviderELement = nullptr;
    QAction* AcSelectProvider = nullptr;
    QToolButton* BtProvider = nullptr;
    TMoneyEdit* EStandPrice = nullptr;
    QPlainTextEdit* EEngineModelList = nullptr;
    QPlainTextEdit* EDisposeList = nullptr;
    QPlainTextEdit* EComments = nullptr;

protected:
    // The next entry after "continue" starts with the values just stored.
    bool StartsEmpty() const override { return false; }
    bool AcceptsElement(const Ref<IInterface>& element) override;
    void LoadFields(const Ref<IInterface>& element) override;
    void SaveFields(const Ref<IInterface>& element) override;
    bool CheckFields() override;
    // acEditModel: the designation of a stored model cannot change.
    void ModeChanged(bool asNew) override;

private:
    void BuildNameArea(QGridLayout* grid);
    void BuildProviderArea(QGridLayout* grid);
    void BuildListArea(QGridLayout* grid);
    // The provider register's root, for the provider edit's picker.
    Ref<IInterface> ProviderSource();
    Ref<IInterface> PickProvider(const QString& word);

    std::shared_ptr<TModelElement> model_;
};
