#include "app/polar_dialogs/polar_asker.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>

namespace corvane {

namespace {

// The message boxes carry the caption of the dialog that asks.
QString CaptionOf(QWidget* parent) { return parent != nullptr ? parent->windowTitle() : QString(); }

// Polar files of other programs come as text with these extensions, rating
// certificates as JSON; the import tells them apart by content. The export
// writes a polar table.
constexpr const char* kImportFilter = "Polar tables and rating certificates (*.csv *.txt *.pol *.json);;All files (*)";
constexpr const char* kExportFilter = "Polar tables (*.csv *.txt *.pol);;All files (*)";

}  // namespace

bool TPolarAsker::AskYesNo(QWidget* parent, const QString& question) {
  return QMessageBox::question(parent, CaptionOf(parent), question, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

TSaveChoice TPolarAsker::AskSaveDiscardCancel(QWidget* parent, const QString& question) {
  switch (QMessageBox::question(parent, CaptionOf(parent), question,
                                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel)) {
    case QMessageBox::Save:
      return TSaveChoice::Save;
    case QMessageBox::Discard:
      return TSaveChoice::Discard;
    default:
      return TSaveChoice::Cancel;
  }
}

void TPolarAsker::ShowError(QWidget* parent, const QString& message) {
  QMessageBox::critical(parent, CaptionOf(parent), message, QMessageBox::Ok);
}

void TPolarAsker::ShowInformation(QWidget* parent, const QString& message) {
  QMessageBox::information(parent, CaptionOf(parent), message, QMessageBox::Ok);
}

QString TPolarAsker::AskOpenFile(QWidget* parent, const QString& caption, const QString& folder) {
  return QFileDialog::getOpenFileName(parent, caption, folder, kImportFilter);
}

QString TPolarAsker::AskSaveFile(QWidget* parent, const QString& caption, const QString& fileName) {
  return QFileDialog::getSaveFileName(parent, caption, fileName, kExportFilter);
}

}  // namespace corvane
