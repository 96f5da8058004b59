// What the financing forms (the mortgage agreement, the bank deduction and
// the loan-step log) share: their three modes and what a mode answers
// (0 cancelled, 2 confirmed, 3 confirmed with "continue" checked; the
// import mode 2 or 0), the check balloon that remembers what it said, the
// bold title above the boxes and, for a form that asks for it, Enter, Down
// and Up moving between the boxes. Each form builds its own boxes and says
// what a mode enables (ApplyMode) and what "确定" checks.
#pragma once

#include <functional>

#include "grid/EntryDialog.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class TFinancingForm : public TEntryDialog {
    Q_OBJECT
public:
    explicit TFinancingForm(QWidget* parent);
    ~TFinancingForm() override;

    // 0 cancelled, 2 confirmed, 3 confirmed with "continue" checked.
    int EditModal();
    int NewModal();
    // The import mode: 2 confirmed, else 0.
    int DerivedModal();

    QPushButton* OkButton() const { return ok_; }
    QCheckBox* ContinueBox() const { return continue_; }
    QString LastCheckTitle() const { return lastTitle_; }
    QString LastCheckText() const { return lastText_; }

protected:
    enum class Mode { New, Edit, Import };
    // What the mode enables and shows, before the form runs.
    virtual void ApplyMode(Mode mode) = 0;
    int RunModal(Mode mode);
    // The balloon at the box; false, so that a check can return it.
    bool Fail(QWidget* box, const QString& title, const QString& text);
    // The form's title in bold, four points larger, centred.
    QLabel* AddTitle(QVBoxLayout* layout, const QString& text, bool underline = false);
    // The remarks box (EComments) at the foot of `layout`.
    QPlainTextEdit* AddComments(QVBoxLayout* layout);
    // Below it the "continue" box `caption` (and `holdButton` beside it,
    // when given), then "确定" (runs `accept`) and "取消".
    void AddButtonRow(QVBoxLayout* layout, const QString& caption, const std::function<void()>& accept,
                      QWidget* holdButton = nullptr);
    // Enter, Down and Up move between the boxes made so far (not in a text
    // area nor on a button).
    void MoveWithKeys();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Mode mode_ = Mode::New;
    QString lastTitle_, lastText_;
    QCheckBox* continue_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
