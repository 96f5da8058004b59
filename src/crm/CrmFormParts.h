// Parts the CRM forms share: a captioned row of radio buttons (the group's
// ids are the items' indexes) and the text of the item chosen in it.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QStringList>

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
