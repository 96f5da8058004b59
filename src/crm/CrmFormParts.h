// Parts the CRM forms share: a captioned row of radio buttons (the group's
// ids are the items' indexes) and the text of the item chosen in it; named
// element edits with the buttons that open their pickers, the trade list,
// memos, the customer pick's follow-up, and the form centred on the screen.
#pragma once

#include <functional>
#include <initializer_list>
#include <source_location>

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TElementEdit;

TElementEdit* CrmElementEdit(QWidget* form, const char* name);
QLineEdit* CrmLineEdit(QWidget* parent, const char* name);
// A memo `height` pixels high.
QPlainTextEdit* CrmMemo(QWidget* parent, const char* name, int height);
// The trades of the relationship plan ("ETrade"), none chosen.
QComboBox* CrmTradeBox(QWidget* form);
// A button that opens the edit's picker.
QPushButton* CrmPickButton(QWidget* form, const QString& caption, const char* name, TElementEdit* edit);
// `picked` runs after the customer edit takes another customer; what it
// throws is logged under `where`.
void CrmOnCustomerPicked(QWidget* form, TElementEdit* cust, const std::function<void()>& picked,
                         const std::source_location& where = std::source_location::current());
// The box of an agreed next date ("EbNextTrace"); its picker `date`
// ("ENextTraceDate") shows exactly while the box is ticked.
QCheckBox* CrmNextDateBox(QWidget* page, const QString& caption, QDateEdit*& date);
// Centres the form on the primary screen.
void CrmCentre(QWidget& form);
// `widgets` side by side in row `row` of `grid`, one column each from the first.
void CrmGridRow(QGridLayout* grid, int row, std::initializer_list<QWidget*> widgets);

inline QGroupBox* CrmRadioRow(QWidget* parent, const QString& caption, const char* name, const QStringList& items,
                              QButtonGroup*& group)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(box);
    group = new QButtonGroup(parent);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        group->addButton(radio, i);
        row->addWidget(radio);
    }
    return box;
}

// The text of the chosen item; empty when none is chosen.
inline QString CrmChosenText(const QButtonGroup* group)
{
    auto* button = group->checkedButton();
    return button ? button->text() : QString();
}
