// The reply dialog of an approval flow ("申请处理"): the handler picks one of
// five pages (agree, disagree, transfer to an arbiter, return, pause) and
// writes a comment; the page decides the reply.
#pragma once

#include <QDialog>

#include "core/Interface.h"
#include "data/FlowChoices.h"

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TFmReqReplyInFlow : public QDialog {
    Q_OBJECT
public:
    explicit TFmReqReplyInFlow(QWidget* parent = nullptr);

    void SetAccountBook(const Ref<IInterface>& book) { book_ = book; }
    // One reason a line; an empty text leaves the list empty.
    void SetReasons(const QString& lines);
    // The arbiter of a transfer (a link-man element); null clears it.
    void SetArbiter(const Ref<IInterface>& linkMan);
    Ref<IInterface> GetArbiter() const { return arbiter_; }

    // The reply of the active page.
    TReplyChoice GetChoice() const;
    // The checked reasons in list order, joined by ",".
    QString GetCheckedReasons() const;

    // Picks the arbiter from the link-man register ("裁决人...  ").
    void PickArbiter();
    // Closes with OK, unless the transfer page has no arbiter.
    void Confirm();

    QTabWidget* Pages() const { return pages_; }
    QPlainTextEdit* Comments(int page) const { return comments_.value(page); }
    QListWidget* ReasonList() const { return reasons_; }
    QLineEdit* ArbiterEdit() const { return arbiterEdit_; }
    QButtonGroup* Inclined() const { return inclined_; }

private:
    QPlainTextEdit* AddCommentPage(const QString& caption, const QString& name, QWidget*& page);
    void BuildAgreePage();
    void BuildDisagreePage();
    void BuildTransferPage();
    void BuildReturnAndPausePages();
    void BuildButtons();

    Ref<IInterface> book_;
    Ref<IInterface> arbiter_;
    QTabWidget* pages_ = nullptr;
    QList<QPlainTextEdit*> comments_;
    QListWidget* reasons_ = nullptr;
    QButtonGroup* inclined_ = nullptr;
    QLineEdit* arbiterEdit_ = nullptr;
};
