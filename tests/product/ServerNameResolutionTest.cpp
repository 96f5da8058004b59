// A "SRV:" locator whose server part is a registered book name (".orvik"):
// the product's program asks the web service of its settings for the
// address (a local HTTP server here) and connects there (a local server that
// takes the connection and stays silent); an answer that is no address
// stops the opening with a message.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "product/Tav11Program.h"
#include "shell/WebServiceRequests.h"
#include "support/LocalHttpServer.h"
#include "support/SilentTcpServer.h"
#include "support/ProgramFixture.h"

namespace {

class ServerNameResolutionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saved = UseTestHome(dir);
        ASSERT_TRUE(web.Start());
        ASSERT_TRUE(silent.IsListening());
        TWebServiceRequests::WriteServiceHost(web.Host());
        program = StartAnsweredProgram<TTav11Program>(messages);
        program->SetConnectTimeoutMs(1000);
    }
    void TearDown() override
    {
        SetProgram(nullptr);
        program.reset();
        RestoreDataHome(saved);
    }

    QTemporaryDir dir;
    QByteArray saved;
    LocalHttpServer web;
    SilentTcpServer silent;
    std::shared_ptr<TTav11Program> program;
    QStringList messages;
};

TEST_F(ServerNameResolutionTest, RegisteredNameIsResolvedBeforeConnecting)
{
    struct Case {
        int status;
        QByteArray body;
        bool resolved;
    };
    const Case cases[] = {
        {200, "<r><Host IP=\"127.0.0.1\"/></r>", true},
        {300, "<r IP=\"127.0.0.1\"/>", true},
        {301, "<r IP=\"127.0.0.1\"/>", false},
        {200, "<r><Host/></r>", false},
    };
    const QString locator = QStringLiteral("SRV:zongbu.orvik,%1|tav11Data").arg(silent.Port());
    for (const Case& c : cases) {
        web.SetReply("/Domain/QueryIP.asp", MakeReply(c.status, c.body));
        messages.clear();
        const int before = silent.Accepted();
        EXPECT_FALSE(program->OpenAccountBook(locator, nullptr));
        EXPECT_EQ(web.Requests().last().body, QByteArray("Domain=zongbu%2Eorvik"));  // the form value, encoded
        ASSERT_EQ(messages.size(), 1) << c.status;
        if (c.resolved) {
            EXPECT_TRUE(silent.WaitAccepted(before + 1)) << c.status;
            EXPECT_EQ(messages[0], QStringLiteral("无法连接帐套服务器\r\n%1\r\n连接超时：服务器在1000毫秒内没有应答")
                                       .arg(locator));
        } else {
            EXPECT_EQ(silent.Accepted(), before) << c.status;
            EXPECT_EQ(messages[0], QStringLiteral("无法解析帐套名称\r\nzongbu.orvik"));
        }
    }
}

TEST_F(ServerNameResolutionTest, AnswerWithAPortServesALocatorWithout)
{
    web.SetReply("/Domain/QueryIP.asp",
                 MakeReply(200, QStringLiteral("<r IP=\"127.0.0.1,%1\"/>").arg(silent.Port()).toUtf8()));
    EXPECT_FALSE(program->OpenAccountBook(QStringLiteral("SRV:fenbu.orvik|db"), nullptr));
    EXPECT_TRUE(silent.WaitAccepted(1));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("连接超时：服务器在1000毫秒内没有应答"))) << messages[0].toStdString();
}

} // namespace
