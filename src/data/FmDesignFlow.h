// The flow design dialog ("设定审批流程"): the submitting user puts the link
// men who handle a request into an ordered list (picked from the link-man
// register, or taken from the latest flow of a default type) and the dialog
// makes the flow's XML from it.
#pragma once

#include <QDialog>

#include "core/Interface.h"
#include "data/FlowChoices.h"

class QButtonGroup;
class QListWidget;
class QPushButton;
class TRaveltoRequest;

class TFmDesignFlow : public QDialog {
    Q_OBJECT
public:
    explicit TFmDesignFlow(QWidget* parent = nullptr);

    void SetAccountBook(const Ref<IInterface>& book) { book_ = book; }
    void SetRequest(TRaveltoRequest* request) { request_ = request; }

    // The handlers (link-man elements) in the order of handling.
    const QList<Ref<IInterface>>& Handlers() const { return handlers_; }
    // "%2.0d. <name> <organisation>" of a handler at a position.
    static QString HandlerText(int index, const Ref<IInterface>& linkMan);
    // The default-flow choice of EFlowType: 0 to 2, 3 custom.
    int GetFlowType() const;
    void SetFlowType(int type);
    QListWidget* EmployeeList() const { return employees_; }
    QPushButton* Button(const QString& caption) const;

    // The commands of the buttons.
    void InsertHandlers();
    void DeleteHandler();
    void ClearFlow();
    void MoveUp();
    void MoveDown();
    void LoadRecentFlow(int flowType);
    // Inserts link men at the selected position (appended without a selection).
    void InsertLinkMen(const QList<Ref<IInterface>>& linkMen);
    // Closes with OK when the request has no flow yet and a handler is set.
    void Confirm();

    // The flow of the list: a new GUID for every step, the first step and
    // handler, the XML text of the element Flow and the caption "a[o]->b[o]".
    void BuildFlowXML(TFlowDesign& design) const;

private:
    void BuildHandlerArea();
    void BuildFlowTypeArea();
    void BuildButtonArea();
    QPushButton* AddButton(const QString& caption, void (TFmDesignFlow::*command)());
    // Shows the list again and selects a row (-1: none).
    void Refill(int selected);
    void Balloon(const QString& title, const QString& text);

    Ref<IInterface> book_;
    TRaveltoRequest* request_ = nullptr;
    QList<Ref<IInterface>> handlers_;
    QListWidget* employees_ = nullptr;
    QButtonGroup* flowType_ = nullptr;
    QList<QPushButton*> buttons_;
    class QVBoxLayout* side_ = nullptr;
    class QVBoxLayout* main_ = nullptr;
};
