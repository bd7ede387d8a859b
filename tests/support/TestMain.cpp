#include <QCoreApplication>
#include <gtest/gtest.h>

// Every test binary gets a Qt application object so that QObject models, timers and
// queued calls behave as they do in the program.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
