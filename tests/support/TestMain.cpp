#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Every test binary gets a Qt application object so that QObject models, timers and
// queued calls behave as they do in the program.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef SONVYL_TEST_SOURCE_DIR
    setenv("SONVYL_SOURCE_DIR", SONVYL_TEST_SOURCE_DIR, 0);
#endif
#ifdef SONVYL_TEST_BUILD_DIR
    setenv("SONVYL_BUILD_DIR", SONVYL_TEST_BUILD_DIR, 0);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
