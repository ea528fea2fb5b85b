#include <QApplication>

#include <gtest/gtest.h>

// Widget tests run without a display: the offscreen platform is chosen before
// the application object exists (test discovery runs this program as well).
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
