// The tool's one window: value field, date-time field, transcribe switch and
// the command buttons. The layout lives in Unit1.ui; this class wires the
// controls to their handlers.
#pragma once

#include <QWidget>
#include <cstdint>

#include "ui_Unit1.h"

class TForm1 : public QWidget, private Ui::TForm1 {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // Event handlers, named after control and event. The sender is ignored;
  // the commands run Convert by calling Button1Click(nullptr).
  void Edit1KeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);
  void Button1Click(QObject* sender);   // Convert
  void Button2Click(QObject* sender);   // +日
  void Button3Click(QObject* sender);   // +時
  void Button4Click(QObject* sender);   // 時 (cut to the hour)
  void Button5Click(QObject* sender);   // +分
  void Button6Click(QObject* sender);   // +秒
  void Button7Click(QObject* sender);   // 日 (cut to the day)
  void Button8Click(QObject* sender);   // -日
  void Button9Click(QObject* sender);   // -時
  void Button10Click(QObject* sender);  // -分
  void Button11Click(QObject* sender);  // -秒
  void Button12Click(QObject* sender);  // 現在日時
  void CheckBox1Click(QObject* sender);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConnectHandlers();
  void StepForward(std::int32_t seconds);
  void StepBack(std::int32_t seconds);
  void ReplaceValue(std::int32_t value);
};
