// The page shown where a link leads to something the program does not have
// yet (a list or report of a folder still to come): it says so, in place of
// a link that would lead nowhere.
#pragma once

#include "core/UniqueElement.h"
#include "core/ViewElement.h"

class TNotThereYetElement : public TUniqueElement, public virtual IElement, public virtual IViewElement {
public:
    // `title` names what is missing (plain text).
    explicit TNotThereYetElement(const QString& title) : title_(title) {}

    QString GetCaption() override { return title_; }
    QString GetHint() override { return GetMessage(); }
    QString GetTypeName() override { return QStringLiteral("尚未提供"); }
    QString GetMessage() const { return QStringLiteral("“%1”尚未提供，本程序暂时还不能显示它。").arg(title_); }
    int GetViewKind() override { return ViewKindHtml; }
    void GetViewData(QVariant& data) override
    {
        data = QStringLiteral("<h3>%1</h3><p>%2</p>").arg(title_.toHtmlEscaped(), GetMessage().toHtmlEscaped());
    }

protected:
    HResult DoLoad() override { return S_OK; }

private:
    QString title_;
};
