/*
 * Answers caption, hint and default flag on first request and keeps each in an optional, where an
 * unset value means not yet known. Replacing the information element clears all three.
 */
#include "core/SimpleAccountBookElement.h"

#include "core/CoreLog.h"
#include "core/Program.h"

void TSimpleAccountBookElement::SetInfoElement(const Ref<IAccountBookInfoElement>& info)
{
    info_ = info;
    // Without an information element the getters cache an empty string, so that must be dropped
    // here as well.
    caption_.reset();
    hint_.reset();
    isDefault_.reset();
}

QString TSimpleAccountBookElement::GetCaption()
{
    // A failed read is tried again next time.
    if (!caption_)
        caption_ = Guarded<std::optional<QString>>(lcCore(), std::nullopt,
                                                   [&] { return info_ ? info_->GetName() : QString(); });
    return caption_.value_or(QString());
}

QString TSimpleAccountBookElement::GetHint()
{
    if (!hint_)
        hint_ = Guarded<std::optional<QString>>(lcCore(), std::nullopt,
                                                [&] { return info_ ? info_->GetDescription() : QString(); });
    return hint_.value_or(QString());
}

bool TSimpleAccountBookElement::IsDefault()
{
    if (!isDefault_) {
        auto program = GetProgram();
        auto option = program ? program->GetOption() : nullptr;
        // GetUNC is empty in this layer, so the answer is false unless a subclass supplies a
        // locator.
        const QString unc = GetUNC();
        isDefault_ = option && !unc.isEmpty() && unc == option->GetDefaultUNC();
    }
    return *isDefault_;
}
