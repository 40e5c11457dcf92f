// A plain text field in a window of its own, for the input-method test: the
// input method is switched and checked here, in a field that takes it, and
// every change of the text is printed on its own line.
#include <QApplication>
#include <QLineEdit>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLineEdit field;
  field.setWindowTitle(QStringLiteral("ime-probe"));
  field.resize(300, 30);
  QObject::connect(&field, &QLineEdit::textChanged, [](const QString& text) {
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
  });
  field.show();
  return QApplication::exec();
}
