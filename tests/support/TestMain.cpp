// Test entry: one QApplication for the whole run (offscreen in CI), then GoogleTest.
// CTest lists the cases (--gtest_list_tests) before it runs each one in a
// process of its own; the listing needs no application.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("TavTests");
    QApplication::setApplicationName("TavTests");
    return RUN_ALL_TESTS();
}
