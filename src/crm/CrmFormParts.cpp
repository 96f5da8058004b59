/*
 * Builds the small widgets the CRM forms are put together from and wires their signals. Each
 * builder makes its widget as a child of the form or page passed in, which therefore deletes it,
 * and gives it an object name. Placing the widgets in a layout is left to the caller, with
 * CrmGridRow as a help.
 */
#include "crm/CrmFormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "crm/CrmLog.h"
#include "crm/FmCRMRelationship.h"
#include "grid/ElementEdit.h"

TElementEdit* CrmElementEdit(QWidget* form, const char* name)
{
    auto* edit = new TElementEdit(form);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLineEdit* CrmLineEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QPlainTextEdit* CrmMemo(QWidget* parent, const char* name, int height)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setFixedHeight(height);
    return memo;
}

QComboBox* CrmTradeBox(QWidget* form)
{
    auto* box = new QComboBox(form);
    box->setObjectName(QStringLiteral("ETrade"));
    box->addItems(TFmCRMRelationship::Trades);
    // Adding items to an empty combo box selects the first one, so the choice is cleared
    // afterwards; otherwise an untouched form would carry a trade nobody picked.
    box->setCurrentIndex(-1);
    return box;
}

QPushButton* CrmPickButton(QWidget* form, const QString& caption, const char* name, TElementEdit* edit)
{
    auto* button = new QPushButton(caption, form);
    button->setObjectName(QLatin1String(name));
    QObject::connect(button, &QPushButton::clicked, edit, &TElementEdit::SelectElement);
    return button;
}

void CrmOnCustomerPicked(QWidget* form, TElementEdit* cust, const std::function<void()>& picked,
                         const std::source_location& where)
{
    // The form is the connection's context, so the callback stops when the form is destroyed. Both
    // picked and where are copied, as they outlive this call.
    QObject::connect(cust, &TElementEdit::ElementChanged, form, [picked, where] { GuardedRun(lcCrm(), picked, where); });
}

QCheckBox* CrmNextDateBox(QWidget* page, const QString& caption, QDateEdit*& date)
{
    auto* box = new QCheckBox(caption, page);
    box->setObjectName(QStringLiteral("EbNextTrace"));
    date = new QDateEdit(QDate::currentDate(), page);
    date->setObjectName(QStringLiteral("ENextTraceDate"));
    date->setCalendarPopup(true);
    // toggled fires only on a change, so the picker is hidden by hand to match the box, which
    // starts unticked.
    date->setVisible(false);
    QObject::connect(box, &QCheckBox::toggled, date, &QWidget::setVisible);
    return box;
}

void CrmCentre(QWidget& form)
{
    // Uses the form's current size, so size it first: 400 by 300 on a 1920 by 1040 area at the
    // origin moves to (760, 370). Without a screen the form stays put.
    if (auto* screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
}

void CrmGridRow(QGridLayout* grid, int row, std::initializer_list<QWidget*> widgets)
{
    int column = 0;
    for (QWidget* widget : widgets)
        grid->addWidget(widget, row, column++);
}
