// The dialog of a heading (account heading or price heading): the number
// with its proposal button, the name (required), the direction shown
// read-only and the comments.
#pragma once

#include "basic/FmBaseElement.h"

class QAction;
class QGridLayout;
class QToolButton;
class THeadingElement;

class TFmHeading : public TFmBaseElement {
    Q_OBJECT
public:
    TFmHeading(const QString& caption, const QString& continueText);

    QToolButton* LCustSN = nullptr;
    QAction* AcSetSN = nullptr;
    QLineEdit* ESerialCode = nullptr;
    QLineEdit* EHeadingName = nullptr;
    QLineEdit* EAccountHeadType = nullptr;
    QPlainTextEdit* EComments = nullptr;

protected:
    // The next entry after "continue" starts with the values just stored.
    bool StartsEmpty() const override { return false; }
    void LoadFields(const Ref<IInterface>& element) override;
    void SaveFields(const Ref<IInterface>& element) override;
    bool CheckFields() override;

private:
    void BuildNumberArea(QGridLayout* grid);
    void BuildNameArea(QGridLayout* grid);
    void BuildCommentsArea(QGridLayout* grid);
    // Writes the heading's next number into the number box.
    void SetSN();

    std::shared_ptr<THeadingElement> heading_;
};
