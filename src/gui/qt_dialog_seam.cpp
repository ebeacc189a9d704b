// SPDX-License-Identifier: MIT
#include "gui/qt_dialog_seam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>

namespace tarnix::gui {

// Builds each dialog on the stack, parented to the active window, and blocks in exec() until the
// user answers, so that a caller simply gets a return value. A file choice that is not accepted
// comes back as nullopt, and a question left by anything but Yes or No counts as Cancel. The
// message boxes are set to plain text, so a text that looks like markup is shown as it is written.
std::optional<QString> QtDialogSeam::chooseFile(const FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setSizeGripEnabled(true);
  // One string holds all the filters: "A (*.a);;B (*.b)" gives two entries, and empty parts are
  // dropped.
  const QStringList filters = request.nameFilters.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  dialog.setNameFilters(filters);
  if (!filters.isEmpty()) dialog.selectNameFilter(filters.front());
  dialog.setDefaultSuffix(request.defaultSuffix);
  dialog.setDirectory(request.initialFolder);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.front();
}

void QtDialogSeam::showMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                  QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

Answer QtDialogSeam::ask(const QString& question, const Captions& captions) {
  QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(), question,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  // button() finds each of the three because the constructor was given their flags; a button left
  // out there would be null here.
  box.button(QMessageBox::Yes)->setText(captions.yes);
  box.button(QMessageBox::No)->setText(captions.no);
  box.button(QMessageBox::Cancel)->setText(captions.cancel);
  // Enter changes nothing; Escape and the frame's close button cancel.
  box.setDefaultButton(QMessageBox::Cancel);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

void QtDialogSeam::showError(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text,
                  QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace tarnix::gui
