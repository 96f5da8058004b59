#include "core/SimpleAccountBookElement.h"

#include "core/CoreLog.h"
#include "core/Program.h"

void TSimpleAccountBookElement::SetInfoElement(const Ref<IAccountBookInfoElement>& info)
{
    info_ = info;
    caption_.reset();
    hint_.reset();
    isDefault_.reset();
}

QString TSimpleAccountBookElement::GetCaption()
{
    if (!caption_) {
        try {
            caption_ = info_ ? info_->GetName() : QString();
        } catch (...) {
            LogCaughtException(lcCore(), "TSimpleAccountBookElement::GetCaption");
            return QString();
        }
    }
    return *caption_;
}

QString TSimpleAccountBookElement::GetHint()
{
    if (!hint_) {
        try {
            hint_ = info_ ? info_->GetDescription() : QString();
        } catch (...) {
            LogCaughtException(lcCore(), "TSimpleAccountBookElement::GetHint");
            return QString();
        }
    }
    return *hint_;
}

bool TSimpleAccountBookElement::IsDefault()
{
    if (!isDefault_) {
        auto program = GetProgram();
        auto option = program ? program->GetOption() : nullptr;
        const QString unc = GetUNC();
        isDefault_ = option && !unc.isEmpty() && unc == option->GetDefaultUNC();
    }
    return *isDefault_;
}
