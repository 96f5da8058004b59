// Support of the edit controls' tests: small named elements, and a shown
// window that holds the edit under test and a second box to leave it for.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QLocale>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

#include "core/CoreInterfaces.h"
#include "core/SmartElement.h"
#include "support/WaitFor.h"

class TEditTestElement : public TInterfacedElement, public virtual IUniqueObject, public virtual IElement {
public:
    TEditTestElement(const QString& caption, const QString& hint = QString()) : iid_(QUuid::createUuid()), caption_(caption), hint_(hint) {}
    QUuid GetIID() override { return iid_; }
    QString GetCaption() override { return caption_; }
    QString GetHint() override { return hint_; }

private:
    QUuid iid_;
    QString caption_;
    QString hint_;
};

inline Ref<TEditTestElement> NewEditTestElement(const QString& caption, const QString& hint = QString())
{
    return std::make_shared<TEditTestElement>(caption, hint);
}

// The element of a list whose caption is `text`; null when none.
inline Ref<IInterface> FindEditTestElement(const QList<Ref<TEditTestElement>>& elements, const QString& text)
{
    for (const auto& e : elements)
        if (e->GetCaption() == text)
            return e;
    return nullptr;
}

// The edit (first in the tab order) and another box, shown; numbers are
// written with '.' decimals, whatever the machine's locale.
template <class Edit>
class EditFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = QLocale();
        QLocale::setDefault(QLocale::c());
        host.resize(360, 90);
        edit = new Edit(&host);
        other = new QLineEdit(&host);
        edit->setGeometry(10, 10, 220, 26);
        other->setGeometry(10, 44, 220, 26);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, kAnswerWaitMs));
    }
    void TearDown() override { QLocale::setDefault(saved); }
    // Clicks into the edit near its left edge.
    void ClickIn() { QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2)); }
    // Leaves the edit for the other box, as Tab would.
    void Leave() { other->setFocus(Qt::TabFocusReason); }

    QLocale saved;
    QWidget host;
    Edit* edit = nullptr;
    QLineEdit* other = nullptr;
};
