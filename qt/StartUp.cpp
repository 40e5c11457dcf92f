#include "StartUp.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HandlerGuard.h"
#include "Messages.h"
#include "Unit1.h"
#include "Zone.h"

namespace ui {
namespace {

// What Qt says while the application object is made. If Qt cannot start a
// platform it reports a fatal message and would abort with a core dump;
// instead the tool ends with one plain line and exit code 1. Anything else
// it said is passed on once the application stands.
std::vector<std::pair<QtMsgType, QString>>& HeldMessages() {
  static std::vector<std::pair<QtMsgType, QString>> held;
  return held;
}

void HoldStartUpMessage(QtMsgType type, const QMessageLogContext& /*context*/,
                        const QString& message) {
  if (type == QtFatalMsg) {
    const std::string text = messages::Text(
        // TRANSLATORS: the one line the program prints when it cannot show
        // its window; keep the command as it is.
        "no display found (DISPLAY or WAYLAND_DISPLAY must name a running one); without a "
        "desktop, run it under Xvfb: xvfb-run -a horvande");
    std::fprintf(stderr, "horvande: %s\n", text.c_str());
    std::_Exit(1);
  }
  HeldMessages().emplace_back(type, message);
}

void PassOnHeldMessages() {
  for (const auto& [type, message] : HeldMessages()) {
    if (type == QtInfoMsg) {
      qInfo("%s", qPrintable(message));
    } else if (type == QtDebugMsg) {
      qDebug("%s", qPrintable(message));
    } else {
      qWarning("%s", qPrintable(message));
    }
  }
  HeldMessages().clear();
}

}  // namespace

void LoadQtTranslations(QApplication& application) {
  auto* translator = new QTranslator(&application);
  if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
}

int RunTool(int& argc, char** argv) {
  messages::UsePersonsLanguage();
  timerules::LoadZoneSettings();
  const QtMessageHandler ordinary = qInstallMessageHandler(HoldStartUpMessage);
  QApplication application(argc, argv);
  qInstallMessageHandler(ordinary);
  PassOnHeldMessages();

  QApplication::setApplicationDisplayName(QStringLiteral("Horvande"));
  // Ties the window to its launcher entry and icon on the desktop.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.horvande.Horvande"));
  // Qt's own texts (the value field's context menu, the message box's
  // buttons) in the person's language.
  LoadQtTranslations(application);
  // The window's creation is stopped like a handler: an exception shows
  // its message, and the tool ends.
  std::unique_ptr<TForm1> form;
  RunHandler(nullptr, [&form] { form = std::make_unique<TForm1>(); });
  if (!form) return 0;
  form->show();
  // Handlers stop their own exceptions (RunHandler), so none reaches here.
  QApplication::exec();
  return 0;
}

}  // namespace ui
