// A clerk whose rights are a preset of the account dialog ("物流管理",
// "销售管理", "超级管理员"), limited to one sale place (上海分店), opens the
// new form of every kind of his preset (of every kind, for the last) as he
// opens it (its button on the task panel; a kind without one through its
// document's own editor) and uses every picker of the form, on every page of
// it: each picker's button, and a word typed into each box followed by
// Enter. None refuses him for want of a right, the sale-place pickers take
// his place by its name and never the other one, and no picker offers the
// other place. The forms and their pickers come from the kind registry and
// the forms themselves: a kind or a picker joins by being there.
#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "grid/ElementEdit.h"
#include "grid/ElmentListEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "product/AllMD5Account.h"
#include "product/FmTavAccount.h"
#include "product/TavKindRegistry.h"
#include "product/TavRegisterFolders.h"
#include "product/TavVoucherKinds.h"
#include "reports/ProgramRegistration.h"
#include "shell/FmSelect.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/WhenModal.h"

#include "ReportWindowFixture.h"

namespace {

const QString kOwnPlace = QStringLiteral("上海分店");
const QString kOtherPlace = QStringLiteral("北京总店");

// What using a picker showed: the captions of the rows of each select window
// it opened (each closed without a choice), the titles of other windows it
// opened (closed too) and the messages it gave.
struct TPickerUse {
    int windows = 0;
    QStringList rows;
    QStringList others;
    QStringList messages;
    bool Refused() const
    {
        return std::any_of(messages.begin(), messages.end(), [](const QString& text) {
            return text.contains(QStringLiteral("没有权限")) || text.contains(QStringLiteral("无权"));
        });
    }
};

// A picker of the place a document is entered for, by the forms' names of
// their sale-place boxes.
bool IsPlacePicker(const QWidget* picker)
{
    return picker->objectName().contains(QStringLiteral("SalePlace"));
}

QString PickerText(QWidget* picker)
{
    if (auto* box = qobject_cast<QComboBox*>(picker))
        return box->currentText();
    if (auto* edit = qobject_cast<TElementEdit*>(picker))
        return edit->Element() ? edit->Element()->GetCaption() : QString();
    return QString();
}

class PresetPickersTest : public ReportWindowFixture {
protected:
    QUuid shanghai = NewGUID();

    void SetUp() override
    {
        ReportWindowFixture::SetUp();
        RegisterProgramParts();
        OnBookFile([&](ISqlDataConn& c) {
            const auto g = [&](const QUuid& id) { return c.GuidToSql(id); };
            const QStringList rows = {
                QStringLiteral("update ESalePlace set SalePlaceName='北京总店' where IID=%1;").arg(g(salePlace)),
                QStringLiteral("insert into ESalePlace(IID,SalePlaceName) values (%1,'上海分店');").arg(g(shanghai)),
                QStringLiteral("insert into ECust(IID,CustomerName) values (%1,'张三');").arg(g(NewGUID())),
                QStringLiteral("insert into EBank(IID,ShortName,FullName) values (%1,'工行','工商银行');").arg(g(NewGUID())),
                QStringLiteral("insert into ECapitalAccount(IID,CapitalAccountName) values (%1,'基本户');").arg(g(NewGUID())),
            };
            ASSERT_EQ(c.ExecuteBatch(c.JoinSql(rows)), S_OK) << U(c.GetLastError());
            // Each row filed in its register's top folder, as its dialog files it.
            for (const auto& [table, root] : {std::pair{"EProvider", TavRegisters::Providers}, std::pair{"EModel", TavRegisters::Models},
                                              std::pair{"ESalePlace", TavRegisters::SalePlaces},
                                              std::pair{"ECust", TavRegisters::Customers}, std::pair{"EBank", TavRegisters::Banks}})
                ASSERT_EQ(c.ExecuteNoRecords(QStringLiteral("update %1 set PathIID=%2").arg(QLatin1String(table), g(root))), S_OK);
        });
    }

    // The user `name` (password "pw") made by the administrator in the
    // account dialog with the preset `preset` chosen from its drop-down by
    // keys, limited to 上海分店.
    void MakePresetUser(TFmMain& window, const QString& name, const QString& preset)
    {
        auto users = std::make_shared<TAllMD5Account>();
        users->SetAccountBook(window.AccountBook());
        auto place = query<ITavAccountBookElement>(window.AccountBook())->GetSalePlace(shanghai);
        ASSERT_TRUE(place);
        bool shown = false;
        WhenModal<TFmTavAccount>([&](TFmTavAccount* form) {
            shown = true;
            for (auto [edit, text] : {std::pair{form->EUserName, name}, std::pair{form->EPassWord, QStringLiteral("pw")},
                                      std::pair{form->EPassWordConfim, QStringLiteral("pw")}}) {
                edit->setFocus();
                QTest::keyClicks(edit, text);
            }
            form->ComboBoxEx1->setFocus();
            for (int i = 0; i < 3 && form->ComboBoxEx1->currentText() != preset; ++i)
                QTest::keyClick(form->ComboBoxEx1, Qt::Key_Up);
            EXPECT_EQ(U(form->ComboBoxEx1->currentText()), U(preset));
            QTest::mouseClick(form->RSpecalSalePlace, Qt::LeftButton);
            form->ESalePlaceList->AddElement(place);
            QTest::mouseClick(form->BtOK, Qt::LeftButton);
        });
        EXPECT_TRUE(query<INewable>(users)->CreateNew()) << U(messages.join('\n'));
        EXPECT_TRUE(shown);
        users->SetAccountBook(nullptr);
    }

    // Runs `act` on the form and tells what it showed.
    TPickerUse Use(QDialog* form, const std::function<void()>& act)
    {
        TPickerUse use;
        const qsizetype before = messages.size();
        QTimer reader;
        reader.setInterval(10);
        QObject::connect(&reader, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<TFmSelect*>(w); window && window->isVisible()) {
                    ++use.windows;
                    auto cells = window->List()->GetCellSet();
                    auto rows = cells ? cells->GetRows() : nullptr;
                    for (int i = 0, n = rows ? rows->Count() : 0; i < n; ++i)
                        if (auto element = query<IElement>(rows->Get(i)))
                            use.rows << element->GetCaption();
                    window->reject();
                }
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (modal && modal != form && modal->isVisible() && !qobject_cast<TFmSelect*>(modal)) {
                use.others << modal->windowTitle();
                modal->reject();
            }
        });
        reader.start();
        act();
        QApplication::processEvents();
        reader.stop();
        use.messages = messages.mid(before);
        return use;
    }

    // Every picker of the form, page by page: its button, then the place's
    // name and the other place's typed into its box.
    void UsePickers(QDialog* form, const TTavKindRow& kind)
    {
        // A move note's destination offers every place: a host may go anywhere.
        const bool anyPlace = kind.Table.TypeIID == TavKinds::HostMoveStorage;
        QSet<QWidget*> used;
        int placePickers = 0;
        auto useVisible = [&] {
            QList<QWidget*> pickers;
            for (auto* box : form->findChildren<TRegisterChoiceBox*>())
                pickers << box;
            for (auto* edit : form->findChildren<TElementEdit*>())
                pickers << edit;
            QList<QPushButton*> buttons;
            for (auto* button : form->findChildren<QPushButton*>())
                if (button->text().endsWith(QStringLiteral("..")))
                    buttons << button;
            for (auto* box : form->findChildren<TRegisterChoiceBox*>())
                if (box->Button() && !buttons.contains(box->Button()))
                    buttons << box->Button();
            for (QPushButton* button : buttons) {
                if (used.contains(button) || !button->isVisible() || !button->isEnabled())
                    continue;
                used.insert(button);
                SCOPED_TRACE(U(button->text()));
                const TPickerUse use = Use(form, [&] { QTest::mouseClick(button, Qt::LeftButton); });
                EXPECT_FALSE(use.Refused()) << U(use.messages.join('\n'));
                const bool place = button->text().contains(QStringLiteral("网点"));
                if (place && !anyPlace) {
                    EXPECT_EQ(use.windows, 1);
                    EXPECT_TRUE(use.rows.contains(kOwnPlace)) << U(use.rows.join(' '));
                }
                if (!(place && anyPlace)) {
                    EXPECT_FALSE(use.rows.contains(kOtherPlace)) << U(use.rows.join(' '));
                }
            }
            for (QWidget* picker : pickers) {
                if (used.contains(picker) || !picker->isVisible() || !picker->isEnabled())
                    continue;
                used.insert(picker);
                SCOPED_TRACE(U(picker->objectName()));
                const bool place = IsPlacePicker(picker);
                placePickers += place ? 1 : 0;
                for (const QString& word : {kOwnPlace, kOtherPlace}) {
                    const TPickerUse use = Use(form, [&] {
                        picker->setFocus();
                        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
                        QTest::keyClick(picker, Qt::Key_Backspace);
                        TypeText(picker, word);
                        QTest::keyClick(picker, Qt::Key_Return);
                    });
                    EXPECT_FALSE(use.Refused()) << U(word) << ": " << U(use.messages.join('\n'));
                    if (!anyPlace) {
                        EXPECT_FALSE(use.rows.contains(kOtherPlace)) << U(word) << ": " << U(use.rows.join(' '));
                    }
                    if (place && word == kOwnPlace) {
                        EXPECT_EQ(U(PickerText(picker)), U(kOwnPlace)) << "his place, typed, is taken";
                        EXPECT_EQ(use.windows, 0);
                    }
                    if (place && word == kOtherPlace && !anyPlace) {
                        EXPECT_NE(U(PickerText(picker)), U(kOtherPlace)) << "the other place, typed, is not";
                    }
                }
                if (auto* box = qobject_cast<TRegisterChoiceBox*>(picker); box && place && !anyPlace) {
                    EXPECT_LT(box->findText(kOtherPlace), 0) << "the box lists only his place";
                    EXPECT_GE(box->findText(kOwnPlace), 0) << "the box lists his place";
                }
            }
        };
        useVisible();
        for (auto* tabs : form->findChildren<QTabWidget*>())
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                QApplication::processEvents();
                useVisible();
            }
        if (!kind.Table.SalePlaceColumns.isEmpty()) {
            EXPECT_GE(placePickers, 1) << "the form has no sale-place picker";
        }
    }
};

}  // namespace

TEST_F(PresetPickersTest, AClerkOfAPresetUsesEveryPickerOfEveryFormOfHisPresetWithinHisPlace)
{
    // The administrator's preset reaches every kind's form.
    const QStringList presets = {QStringLiteral("物流管理"), QStringLiteral("销售管理"), QStringLiteral("超级管理员")};
    {
        TFmMain window;
        ASSERT_TRUE(OpenSeeded(window));
        for (int i = 0; i < presets.size(); ++i)
            ASSERT_NO_FATAL_FAILURE(MakePresetUser(window, QStringLiteral("clerk%1").arg(i), presets[i]));
        window.CloseAccountBook();
    }
    for (int i = 0; i < presets.size(); ++i) {
        SCOPED_TRACE(U(presets[i]));
        TFmMain window;
        ASSERT_TRUE(OpenBook(window, QStringLiteral("clerk%1").arg(i), QStringLiteral("pw"))) << U(messages.join('\n'));
        int forms = 0;
        for (const TTavKindRow& row : TavKindRegistry::Rows()) {
            if (row.Group != presets[i] && presets[i] != QStringLiteral("超级管理员"))
                continue;
            SCOPED_TRACE(U(row.Table.Caption));
            bool shown = false;
            OpenNewForm(window, row, [&](QDialog* form) {
                shown = true;
                UsePickers(form, row);
                EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("preset-pickers-%1.png").arg(row.ClassName)));
            });
            EXPECT_TRUE(shown) << "no form opened";
            ++forms;
        }
        EXPECT_GE(forms, 3);
        window.CloseAccountBook();
    }
}
