// The floor of the toolkit: a bare Qt Widgets window of the tool's size with
// twenty plain widgets and no logic, built the same way, for start-up and
// memory comparisons.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Baseline"));
  window.setFixedSize(343, 163);
  for (int i = 0; i < 4; ++i) new QLabel(QStringLiteral("label"), &window);
  for (int i = 0; i < 3; ++i) new QLineEdit(&window);
  for (int i = 0; i < 12; ++i) new QPushButton(QStringLiteral("button"), &window);
  new QCheckBox(QStringLiteral("check"), &window);
  int i = 0;
  for (QWidget* child : window.findChildren<QWidget*>()) {
    child->setGeometry(10 + (i % 5) * 66, 10 + (i / 5) * 36, 60, 25);
    ++i;
  }
  window.show();
  return QApplication::exec();
}
