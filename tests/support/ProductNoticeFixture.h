// A product program on a test's own settings and data folder, with a real
// product book and the notices shown in real notice windows that the test
// can look at; the main window logs in to the book as the administrator.
#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "product/ProductShell.h"
#include "product/Tav11Program.h"
#include "shell/FmMSNMsg.h"
#include "shell/FmMain.h"
#include "shell/MSNPopUp.h"
#include "shell/ProgressDialog.h"
#include "support/AnswerLogin.h"
#include "support/ProductProgram.h"
#include "support/ProductWindowFixture.h"
#include "support/TestBook.h"
#include "support/TestHome.h"

class ProductNoticeFixture : public ProductWindowFixture {
protected:
    std::shared_ptr<TMSNPopUp> notices;
    QString password;

    // Makes the book with the administrator's first password.
    void StartWithBook(const QString& adminPassword)
    {
        password = adminPassword;
        StartProgram();
        TTindarelProgam::SetPopUpFactory([this](TPopUpLinkHandler onUrlClick) -> Ref<IMSNPopUp> {
            notices = std::make_shared<TMSNPopUp>(std::move(onUrlClick));
            notices->SetWorkArea(QRect(0, 0, 1200, 2000));
            return notices;
        });
        bookFile = dir.filePath(QStringLiteral("book.tav"));
        QString error;
        auto conn = NewTestBook(bookFile, adminPassword, QStringLiteral("测试帐套"), &error);
        ASSERT_TRUE(conn) << error.toStdString();
        conn->Disconnect();
    }
    void TearDown() override
    {
        TTindarelProgam::SetPopUpFactory({});
        ProductWindowFixture::TearDown();
    }
    void Login(TFmMain& window)
    {
        LogInAsAdministrator(window, password);
        ASSERT_TRUE(window.AccountBook()) << messages.join('\n').toStdString();
    }
    // The notices on the screen, oldest first.
    QList<TMSNMSG> Shown() const
    {
        QList<TMSNMSG> shown;
        if (notices)
            for (TFmMSNMsg* n : notices->Notices())
                shown << n->ImgInfo->Message();
        return shown;
    }
    // The notice with this title; null when none is shown.
    TFmMSNMsg* Notice(const QString& title) const
    {
        if (notices)
            for (TFmMSNMsg* n : notices->Notices())
                if (n->ImgInfo->Message().Title == title)
                    return n;
        return nullptr;
    }
};
