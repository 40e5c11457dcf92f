// The tool's one window on Qt: value field, date-time field, transcribe
// switch and the command buttons. The layout lives in window/Unit1.ui and
// the commands in window::Form; this class binds Qt's controls to them.
#pragma once

#include <QWidget>
#include <string>
#include <string_view>

#include "Announcer.h"
#include "Form.h"
#include "ui_Unit1.h"

class TForm1 : public QWidget, public window::Form<QObject>, private Ui::TForm1 {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // The value field's key-down handler. The sender is ignored.
  void Edit1KeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

  std::string Text(window::Field field) const override;
  void SetText(window::Field field, const std::string& text) override;
  bool Transcribing() const override;
  void ShowControl(std::string_view name, bool shown) override;
  void Announce(const window::Announcement& announcement) override;

 private:
  void ConnectHandlers();
  // The controls by the names the window's behaviour gives them.
  template <typename Control>
  Control* Named(std::string_view name) const;
  QLineEdit* FieldControl(window::Field field) const;
  ui::ValueEdit* ValueField() const;
  QAbstractButton* Switch() const;

  Announcer* announcer_;
};
