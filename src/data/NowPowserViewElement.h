// The HTML page shown in place of an element that the user may not view.
#pragma once

#include "core/UniqueElement.h"
#include "core/ViewElement.h"

class TNowPowserViewElement : public TUniqueElement, public virtual IElement, public virtual IViewElement {
public:
    // `message` is plain text.
    TNowPowserViewElement(const QString& title, const QString& message) : title_(title), message_(message) {}

    QString GetCaption() override { return title_; }
    QString GetHint() override { return QStringLiteral("无权查阅"); }
    QString GetTypeName() override { return QStringLiteral("无权查阅"); }
    QString GetMessage() const { return message_; }
    int GetViewKind() override { return ViewKindHtml; }
    // "你无相关权限查阅!<br>" and the message.
    void GetViewData(QVariant& data) override
    {
        data = QStringLiteral("你无相关权限查阅!<br>") + message_.toHtmlEscaped();
    }

protected:
    HResult DoLoad() override { return S_OK; }

private:
    QString title_;
    QString message_;
};
