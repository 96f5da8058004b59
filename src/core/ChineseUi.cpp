/*
 * Switches Qt's default locale, its own texts and its file dialogs to Chinese, and takes this back
 * on request. Install sets the locale, then the application-wide event filter, then the
 * translator, and records each in one shared state that Remove reads to undo them. Install may be
 * called again: what is already in place is not added twice, and a step that failed is tried anew.
 * The font choice is separate, and Remove does not undo it.
 */
#include "core/ChineseUi.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QTreeView>
#include <memory>
#include <optional>

#include "core/CoreLog.h"

namespace {

// The type column of Qt's file dialog in Chinese ("文件夹", "PDF 文件"): Qt's
// own translations leave these words in English.
class TChineseFileIconProvider : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override
    {
        // Roots are tested first because a root is a directory too and would otherwise be called a
        // folder.
        if (info.isRoot())
            return QStringLiteral("驱动器");
        if (info.isDir())
            return QStringLiteral("文件夹");
        const QString suffix = info.suffix();
        // Only the part after the last dot counts: "a.tar.gz" gives "GZ 文件".
        return suffix.isEmpty() ? QStringLiteral("文件") : QStringLiteral("%1 文件").arg(suffix.toUpper());
    }
};

// The date column of Qt's file dialog in the Chinese form ("2026-12-12
// 14:05") rather than the system locale's ("12 Dec").
class TChineseFileDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Column 3 of QFileSystemModel is the modification date; other columns and roles pass
        // through unchanged.
        if (role == Qt::DisplayRole && index.column() == 3)
            if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel())) {
                const QDateTime modified = files->fileInfo(mapToSource(index)).lastModified();
                return modified.isValid() ? modified.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
            }
        return QIdentityProxyModel::data(index, role);
    }
};

// Gives every file dialog of the program, as it is first shown, the Chinese
// type names and dates.
class TChineseFileDialogs : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A dialog gets a Show event each time it appears, so the property marks it as done and
        // keeps a second proxy from being set.
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched); dialog && !dialog->property("tavChinese").toBool()) {
                    dialog->setProperty("tavChinese", true);
                    // The dialog does not own the provider, which lives as long as this filter.
                    dialog->setIconProvider(&provider_);
                    // The dialog is the proxy's parent and frees it.
                    dialog->setProxyModel(new TChineseFileDates(dialog));
                    if (auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView")))
                        view->header()->resizeSection(
                            3, view->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31 23:59")) + 24);
                }
        // The base answers false, so the event still reaches the dialog.
        return QObject::eventFilter(watched, event);
    }

private:
    TChineseFileIconProvider provider_;
};

struct TChineseUiState {
    std::unique_ptr<QTranslator> translator;
    std::optional<QLocale> previousLocale;
    std::unique_ptr<TChineseFileDialogs> fileDialogs;
};

TChineseUiState& ChineseUiState()
{
    static TChineseUiState state;
    return state;
}
}  // namespace

QString TChineseUi::TranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool TChineseUi::Install()
{
    auto& state = ChineseUiState();
    // Saved on the first call only; a second call would otherwise record the Chinese locale as the
    // one to restore.
    if (!state.previousLocale)
        state.previousLocale = QLocale();
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    if (state.translator)
        return true;
    // The locale stays changed here, and a later call with an application object does the rest.
    if (!QCoreApplication::instance())
        return false;
    // A program with only a QCoreApplication has no widgets and gets no filter.
    if (!state.fileDialogs && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.fileDialogs = std::make_unique<TChineseFileDialogs>();
        QCoreApplication::instance()->installEventFilter(state.fileDialogs.get());
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), TranslationsFolder())) {
        qCWarning(lcCore()).noquote() << "Qt's Chinese translations are not in" << TranslationsFolder()
                                      << "(the package qt6-translations-l10n ships them)";
        return false;
    }
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    // Kept only once installed, so IsInstalled stays false after a failed load.
    state.translator = std::move(translator);
    return true;
}

// Each part is undone on its own, so this also restores the locale and removes the filter after an
// Install that answered false.
void TChineseUi::Remove()
{
    auto& state = ChineseUiState();
    if (state.fileDialogs) {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(state.fileDialogs.get());
        state.fileDialogs.reset();
    }
    if (state.translator) {
        QCoreApplication::removeTranslator(state.translator.get());
        state.translator.reset();
    }
    if (state.previousLocale) {
        QLocale::setDefault(*state.previousLocale);
        state.previousLocale.reset();
    }
}

bool TChineseUi::IsInstalled()
{
    return ChineseUiState().translator != nullptr;
}

void TChineseUi::UseChineseFont()
{
    const QFont current = QApplication::font();
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    QString family;
    // The named family wins whenever it is present; otherwise the font changes only if the current
    // one lacks the probed character.
    if (chinese.contains(QStringLiteral("WenQuanYi Micro Hei")))
        family = QStringLiteral("WenQuanYi Micro Hei");
    else if (!QFontMetrics(current).inFontUcs4(0x6211) && !chinese.isEmpty())
        family = chinese.first();
    if (family.isEmpty() || current.family() == family)
        return;
    QFont font(family);
    // pointSizeF is -1 for a font sized in pixels, and 9 points are used then.
    font.setPointSizeF(current.pointSizeF() > 0 ? current.pointSizeF() : 9);
    QApplication::setFont(font);
}
