// Test entry: one QApplication for the whole run (offscreen in CI), then GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/FreedMemory.h"
#include "platform/LocalZone.h"

int main(int argc, char** argv)
{
    PinLocalZone();  // as the program does
    KeepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("TavTests");
    QApplication::setApplicationName("TavTests");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
