// Another program owning the clipboard or the primary selection, as X
// serves it to Qt, for the cases of pastes: one that answers, one that
// never does, and one that answers which formats it offers but never sends
// the data, every question to it counted; what a paste cost (questions and
// time); the paste of an edit box's own context menu; and the check that
// every way of pasting into a box asks the owner once for its formats and
// costs at most one time-out.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QMimeData>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

#include "core/ChineseUi.h"
#include "platform/PasteGuard.h"
#include "support/PopupDriver.h"
#include "support/WaitFor.h"

// Qt's wait for the owner of the clipboard to answer on X (5 s).
inline constexpr int kClipboardTimeOutMs = 5000;

// How the owner answers.
enum class EClipboardOwner {
    NeverAnswers,        // neither its formats nor its data
    AnswersFormatsOnly,  // its formats, never the data in one of them
    Answers,             // both
};

inline const char* OwnerName(EClipboardOwner owner)
{
    switch (owner) {
    case EClipboardOwner::NeverAnswers: return "an owner that never answers";
    case EClipboardOwner::AnswersFormatsOnly: return "an owner that answers its formats but never the data";
    default: return "an owner that answers";
    }
}

// The owner's data: asked for the formats it offers, it answers (plain
// text, "甲" unless told, offered as X offers it: in UTF-8 and plain), or
// never does and the asker gets nothing once Qt's time-out has passed; asked
// for the text in one of them, it sends it, or never does. Qt keeps an
// answer of formats for as long as the program owns the selection; after a
// time-out it has nothing to keep and asks again. Data is asked anew each
// time.
class TClipboardOwnerData : public QMimeData {
public:
    TClipboardOwnerData(EClipboardOwner owner, std::shared_ptr<int> asked, std::shared_ptr<int> dataAsked,
                        QString text = QStringLiteral("甲"))
        : owner_(owner), asked_(std::move(asked)), dataAsked_(std::move(dataAsked)), text_(std::move(text))
    {
    }

    QStringList formats() const override
    {
        if (!offered_.isEmpty())
            return offered_;
        ++*asked_;
        if (owner_ == EClipboardOwner::NeverAnswers) {
            QThread::msleep(kClipboardTimeOutMs);
            return {};
        }
        offered_ = {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")};
        return offered_;
    }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
        if (!formats().contains(type))
            return QVariant();
        ++*dataAsked_;
        if (owner_ != EClipboardOwner::Answers) {
            QThread::msleep(kClipboardTimeOutMs);
            return QVariant();
        }
        return QVariant(text_);
    }

private:
    EClipboardOwner owner_;
    std::shared_ptr<int> asked_, dataAsked_;
    QString text_;
    mutable QStringList offered_;
};

// The guard reads the primary selection from `owner` while it lives (the
// offscreen platform has no selection of its own).
class TSelectionOwnedBy {
public:
    explicit TSelectionOwnedBy(const QMimeData* owner)
    {
        TPasteGuard::SetClipboardSource([owner](QClipboard::Mode mode) -> const QMimeData* {
            return mode == QClipboard::Selection ? owner : QGuiApplication::clipboard()->mimeData(mode);
        });
    }
    ~TSelectionOwnedBy() { TPasteGuard::SetClipboardSource({}); }
};

// What a paste cost: the questions to the owner for its formats and for
// its data, and the time it took.
struct TPasteCost {
    int asked = 0;
    int dataAsked = 0;
    qint64 ms = 0;
};

// Runs `paste` while another program owns the clipboard (or the primary
// selection) and answers `text` as `how` says; the clipboard is empty again
// after it.
inline TPasteCost PasteWhileOwned(QClipboard::Mode owned, EClipboardOwner how, const std::function<void()>& paste,
                                  const QString& text = QStringLiteral("甲"))
{
    auto asked = std::make_shared<int>(0);
    auto dataAsked = std::make_shared<int>(0);
    auto* owner = new TClipboardOwnerData(how, asked, dataAsked, text);
    std::unique_ptr<QMimeData> selection;
    std::unique_ptr<TSelectionOwnedBy> selectionOwned;
    if (owned == QClipboard::Selection) {
        selection.reset(owner);
        selectionOwned = std::make_unique<TSelectionOwnedBy>(owner);
    } else {
        QGuiApplication::clipboard()->setMimeData(owner);
    }
    QElapsedTimer took;
    took.start();
    paste();
    const TPasteCost cost{*asked, *dataAsked, took.elapsed()};
    QGuiApplication::clipboard()->clear();
    return cost;
}

// The item of an edit box's menu with this text (before the key, which a
// menu may show after a tab), or null.
inline QAction* EditMenuItem(const QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0) == text)
            return a;
    return nullptr;
}

// A right click at `at` of `target` (a line edit, a spin box's line, a text
// box's viewport), then the "粘贴" of the menu that opens, when it is
// enabled (the menu is closed otherwise). Whether "粘贴" was enabled;
// nothing when no menu with it opened. The menu is driven once it shows,
// whether it is shown for a while or runs a loop of its own.
inline std::optional<bool> PasteFromContextMenu(QWidget* target, const QPoint& at)
{
    auto enabled = std::make_shared<std::optional<bool>>();
    auto driven = std::make_shared<bool>(false);
    WhenMenuShows([enabled, driven](QMenu* menu) {
        QAction* paste = EditMenuItem(menu, QStringLiteral("粘贴(&P)"));
        if (paste)
            *enabled = paste->isEnabled();
        if (paste && paste->isEnabled()) {
            menu->setActiveAction(paste);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
        *driven = true;
    });
    RightClick(target, at);
    WaitFor([driven] { return *driven; });
    QApplication::processEvents();
    return *enabled;
}

// A box pasted into: what has the focus while it is (a spin box or a combo
// box, not its line), how its text is put back to what the pastes start
// from, and read; that text, the owner's, and the two together.
struct TPasteBox {
    QWidget* focus;
    std::function<void()> reset;
    std::function<QString()> text;
    QString kept = QStringLiteral("原文");
    QString offered = QStringLiteral("甲");
    QString pasted = QStringLiteral("原文甲");
};

// A way of pasting, and whether it takes the clipboard or the primary selection.
struct TPasteWay {
    const char* name;
    QClipboard::Mode owned;
    std::function<void()> paste;
};

// The ways a user pastes into a single-line box (a line edit, an editable
// combo box, a spin box): a paste key (Ctrl+V, Shift+Insert) to the box,
// which has the focus; a middle click and a right click (its menu's "粘贴")
// on what is under the mouse, the box's line.
inline std::vector<TPasteWay> PasteWaysInto(QWidget* box)
{
    const QPoint inside(8, box->height() / 2);
    QWidget* under = box->childAt(inside);
    QWidget* line = under ? under : box;
    const QPoint at = line->mapFrom(box, inside);
    return {
        {"Ctrl+V", QClipboard::Clipboard, [box] { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", QClipboard::Clipboard, [box] { QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"a middle click", QClipboard::Selection, [line, at] { QTest::mouseClick(line, Qt::MiddleButton, {}, at); }},
        {"its own menu's 粘贴", QClipboard::Clipboard, [line, at] { EXPECT_TRUE(PasteFromContextMenu(line, at)); }},
    };
}

// Each way, with an owner that never answers, one that answers its formats
// but never the data, and one that answers: the paste asks the owner once
// for its formats and at most once for the data, and comes back within one
// of Qt's time-outs, with margin for a busy machine but less than two; only
// the clipboard of an owner that answers is pasted (the offscreen platform
// has no primary selection to paste from); the box keeps the focus. Qt's
// own texts are in Chinese meanwhile, as in the program.
inline void ExpectOneQuestionAPaste(const TPasteBox& box, const std::vector<TPasteWay>& ways)
{
    EXPECT_TRUE(TChineseUi::Install()) << "no qtbase_zh_CN.qm in " << TChineseUi::TranslationsFolder().toStdString();
    for (const EClipboardOwner how :
         {EClipboardOwner::NeverAnswers, EClipboardOwner::AnswersFormatsOnly, EClipboardOwner::Answers}) {
        for (const TPasteWay& way : ways) {
            SCOPED_TRACE(std::string(way.name) + ", " + OwnerName(how));
            box.reset();
            const TPasteCost cost = PasteWhileOwned(way.owned, how, way.paste, box.offered);
            EXPECT_EQ(cost.asked, 1);
            EXPECT_LE(cost.dataAsked, 1);
            EXPECT_LT(cost.ms, 2 * kClipboardTimeOutMs);
            const bool pastes = how == EClipboardOwner::Answers && way.owned == QClipboard::Clipboard;
            EXPECT_EQ(box.text().toStdString(), (pastes ? box.pasted : box.kept).toStdString());
            EXPECT_EQ(QApplication::focusWidget(), box.focus);
        }
    }
    TChineseUi::Remove();
}
