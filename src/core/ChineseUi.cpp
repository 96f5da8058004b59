#include "core/ChineseUi.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <optional>

#include "core/CoreLog.h"

namespace {
struct TChineseUiState {
    std::unique_ptr<QTranslator> translator;
    std::optional<QLocale> previousLocale;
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
    if (!state.previousLocale)
        state.previousLocale = QLocale();
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    if (state.translator)
        return true;
    if (!QCoreApplication::instance())
        return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), TranslationsFolder())) {
        qCWarning(lcCore()).noquote() << "Qt's Chinese translations are not in" << TranslationsFolder()
                                      << "(the package qt6-translations-l10n ships them)";
        return false;
    }
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    state.translator = std::move(translator);
    return true;
}

void TChineseUi::Remove()
{
    auto& state = ChineseUiState();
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
