// The menu bar: every command of the column's buttons, and the ones that
// have no button (open a GRIB file, export the course, the chart layers).
// Keys the buttons already own are only named in the menus (a second
// binding of the same key would make both ambiguous); the menus' own keys
// work in every window of the program.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "analysis/gpx_export.h"
#include "app/window/grib_file_import.h"
#include "app/window/main_window.h"
#include "core/file_tools.h"

namespace corvane {
namespace {

// An action that runs a button of the column, as its key does: not while
// the button is disabled (start-up, a routing run, a mark drag).
QAction* ButtonAction(QMenu& menu, const QString& text, const QString& keys, QPushButton* button) {
  // The tab shows the keys right-aligned in the menu as plain text. No shortcut is set, so "Zoom
  // in" with Ctrl++ leaves that key to the button's own binding.
  QAction* action = menu.addAction(keys.isEmpty() ? text : text + "\t" + keys);
  QObject::connect(action, &QAction::triggered, button, [button] {
    if (button->isEnabled()) button->click();
  });
  return action;
}

// Unlike ButtonAction, this gives the action a real shortcut, for the commands that have no button
// in the column.
QAction* KeyAction(QMenu& menu, const QString& text, const QKeySequence& key, QWidget& window) {
  QAction* action = menu.addAction(text);
  action->setShortcut(key);
  action->setShortcutContext(Qt::ApplicationShortcut);
  window.addAction(action);  // the key works while the menu bar is hidden too
  return action;
}

// Written by hand: it must follow kTimeShiftButtons and the keys given to ShortcutButton and
// KeyAction, since nothing derives it from them.
constexpr const char* kKeysText =
    "Moment\n"
    "  Ctrl+Right / Ctrl+Left\t1 minute later / earlier\n"
    "  Ctrl+Shift+Right / Ctrl+Shift+Left\t5 minutes later / earlier\n"
    "  Ctrl+PgDown / Ctrl+PgUp\t15 minutes later / earlier\n"
    "  Ctrl+Shift+PgDown / Ctrl+Shift+PgUp\t30 minutes later / earlier\n"
    "Routing\n"
    "  F8\tRoute the selected track\n"
    "  F9\tRoute every track\n"
    "  F7\tStart times\n"
    "  Esc\tStop a routing run\n"
    "Chart\n"
    "  Ctrl++ or Ctrl+=, Ctrl+-\tZoom in, out\n"
    "  Mouse wheel\tZoom about the pointer\n"
    "  Ctrl+T\tZoom to the selected track\n"
    "  Ctrl+0\tZoom to the whole course\n"
    "Files\n"
    "  Ctrl+O\tOpen a GRIB wind file\n"
    "  Ctrl+P\tPrint manager\n"
    "  Ctrl+Q\tQuit";

}  // namespace

// Runs after BuildSideColumn, because the View and Route menus look up buttons and the live box by
// the object names set there; ready_ keeps early toggles from reaching the process.
void TFormCorvaneDesktop::BuildMenuBar() {
  // Returns the column's button with that object name, searched among all its descendants.
  auto button = [this](const char* name) { return sideColumn_->findChild<QPushButton*>(name); };

  QMenu* file = menuBar()->addMenu("&File");
  // QKeySequence::Open and QKeySequence::Print are the platform's standard keys, Ctrl+O and Ctrl+P
  // on most desktops.
  connect(KeyAction(*file, "Open GRIB file…", QKeySequence::Open, *this), &QAction::triggered, this,
          [this] { OpenGRIBFile(); });
  file->addSeparator();
  connect(KeyAction(*file, "Print manager…", QKeySequence::Print, *this), &QAction::triggered, this,
          [this] { PrintManager(); });
  // No key: Export GPX is reached only through the menu.
  connect(file->addAction("Export GPX…"), &QAction::triggered, this, [this] { ExportGPX(); });
  file->addSeparator();
  QAction* quit = KeyAction(*file, "Quit", QKeySequence("Ctrl+Q"), *this);
  // QuitRole lets the platform move the action to its standard place, such as the application menu
  // on macOS.
  quit->setMenuRole(QAction::QuitRole);
  connect(quit, &QAction::triggered, this, [this] {
    // Saves only once the window is ready_, so quitting during start-up closes without writing the
    // application data.
    if (ready_) process_->SaveAppData();
    close();
  });

  QMenu* view = menuBar()->addMenu("&View");
  ButtonAction(*view, "Zoom in", "Ctrl++", button("zoom-in"));
  ButtonAction(*view, "Zoom out", "Ctrl+-", button("zoom-out"));
  ButtonAction(*view, "Zoom to track", "Ctrl+T", button("zoom-track"));
  ButtonAction(*view, "Zoom to course", "Ctrl+0", button("zoom-course"));
  view->addSeparator();
  struct TLayer {
    const char* Text;
    // A pointer to one bool member of the interface state, so one table drives both the toggle and
    // the refresh when the menu opens.
    bool TInterfaceApplicationMobile::*Flag;
  };
  const TLayer layers[] = {{"Stream arrows", &TInterfaceApplicationMobile::DrawCurrents},
                           {"Stream labels", &TInterfaceApplicationMobile::DrawCurrentsText},
                           {"Laylines", &TInterfaceApplicationMobile::DrawLaylines},
                           {"Boats on the track", &TInterfaceApplicationMobile::DrawBoatsOnTrack},
                           {"Latitude and longitude grid", &TInterfaceApplicationMobile::DrawLatLonGrid}};
  std::vector<std::pair<QAction*, bool TInterfaceApplicationMobile::*>> checks;
  for (const TLayer& layer : layers) {
    QAction* action = view->addAction(layer.Text);
    action->setCheckable(true);
    action->setObjectName(layer.Text);
    const auto flag = layer.Flag;
    connect(action, &QAction::toggled, this, [this, flag](bool on) {
      // Ignored until ready_, so checks changed during set-up do not reach SetLayer.
      if (ready_) process_->SetLayer(flag, on);
    });
    checks.emplace_back(action, flag);
  }
  QAction* legend = view->addAction("Legend");
  legend->setCheckable(true);
  legend->setObjectName("Legend");
  connect(legend, &QAction::toggled, this, [this](bool on) { SetLegendShown(on); });
  // The checks show the state as it is when the menu opens: the settings
  // file and the commands change the same flags.
  connect(view, &QMenu::aboutToShow, this, [this, checks, legend] {
    const TInterfaceApplicationMobile& state = process_->InterfaceApplicationMobile;
    for (const auto& [action, flag] : checks) {
      // Blocks toggled while each check is set from the state, so the refresh does not call
      // SetLayer or SetLegendShown back.
      const QSignalBlocker blocker(action);
      action->setChecked(state.*flag);
    }
    const QSignalBlocker blocker(legend);
    legend->setChecked(LegendShown());
  });

  QMenu* route = menuBar()->addMenu("&Route");
  ButtonAction(*route, "Route track", "F8", button("route-track"));
  ButtonAction(*route, "Route all tracks", "F9", button("route-all"));
  ButtonAction(*route, "Start times…", "F7", button("start-times"));
  QAction* live = route->addAction("Live routing");
  live->setCheckable(true);
  QCheckBox* liveBox = sideColumn_->findChild<QCheckBox*>("live");
  // The two connections mirror each other; the echo stops because toggled fires only when the
  // checked state actually changes.
  connect(live, &QAction::toggled, liveBox, &QCheckBox::setChecked);
  connect(liveBox, &QCheckBox::toggled, live, &QAction::setChecked);
  // Esc is only named in the text; no shortcut is set on this action.
  QAction* cancel = route->addAction("Stop routing\tEsc");
  connect(cancel, &QAction::triggered, this, [this] {
    if (process_->RoutingBusy()) process_->CancelRouting();
  });
  // Enabled only while a routing run is busy, checked again each time the menu opens; the
  // triggered handler checks RoutingBusy once more.
  connect(route, &QMenu::aboutToShow, this, [this, cancel] { cancel->setEnabled(process_->RoutingBusy()); });

  QMenu* help = menuBar()->addMenu("&Help");
  connect(help->addAction("Keys"), &QAction::triggered, this, [this] { ShowKeys(); });
  QAction* about = help->addAction("About Corvane Analyzer");
  about->setMenuRole(QAction::AboutRole);
  connect(about, &QAction::triggered, this, [this] { ShowAbout(); });
}

void TFormCorvaneDesktop::ShowKeys() {
  // Modal: exec returns when the box is closed.
  QMessageBox box(QMessageBox::NoIcon, "Keys", kKeysText, QMessageBox::Close, this);
  box.exec();
}

void TFormCorvaneDesktop::ShowAbout() {
  QMessageBox::about(this, "About Corvane Analyzer",
                     QString::fromStdString(process_->InterfaceApplicationMobile.AppName) +
                         "\n\nTidal streams and routing for the races of The Quarne: the streams of the moment on "
                         "the chart, every leg routed through them with the boat's polar, one sheet per track.");
}

void TFormCorvaneDesktop::OpenGRIBFile() {
  // Does nothing before the window is ready or while GetEnableEvents is false.
  if (!ready_ || !process_->GetEnableEvents()) return;
  const std::filesystem::path folder = process_->PackageResourceLoader.FileTools.GetDocumentsPath();
  const QString chosen = AskFileName("Open GRIB file", QString::fromStdString(folder.string()),
                                     "GRIB files (*.grb *.grib *.grb2 *.grib2);;All files (*)", false);
  if (chosen.isEmpty()) return;
  // ImportGRIBFile reports failure with an empty Name and the reason in Error.
  const TGRIBFileImport import = ImportGRIBFile(chosen.toStdString(), folder);
  if (import.Name.empty()) {
    controls_.Messages->ShowMessage(TMessageKind::Error, import.Error);
    return;
  }
  // The list is re-read before choosing, so the file just imported can be found by name.
  process_->RefreshGRIBList();
  // A false return means the name was not in the refreshed list; the message names the file as
  // Name plus .grb in the documents folder.
  if (!process_->ChooseGRIBFile(import.Name)) {
    controls_.Messages->ShowMessage(TMessageKind::Error,
                                    "The GRIB list has no file " + import.Name + ".grb after reading " +
                                        folder.string() + " again.");
    return;
  }
  // Only a copy gets a notice: a Name of "north" would show the path of north.grb in the documents
  // folder for kStatusMessageMilliseconds.
  if (import.Copied) {
    statusBar()->showMessage(QString::fromStdString("GRIB file copied to " + (folder / (import.Name + ".grb")).string()),
                             kStatusMessageMilliseconds);
  }
}

void TFormCorvaneDesktop::ExportGPX() {
  if (!ready_ || !process_->GetEnableEvents()) return;
  const TInterfaceApplicationMobile& state = process_->InterfaceApplicationMobile;
  // With no track there is nothing to write, so the user is told and no file dialog opens.
  const int tracks = state.ListRoutingData.Count();
  if (tracks == 0) {
    controls_.Messages->ShowMessage(TMessageKind::Information, "The course has no track to export.");
    return;
  }
  const std::filesystem::path folder = process_->PackageResourceLoader.FileTools.GetDocumentsPathForReading();
  // The dialog opens in the documents folder with Course.gpx as the suggested name.
  const QString chosen = AskFileName("Export GPX", QString::fromStdString((folder / "Course.gpx").string()),
                                     "GPX files (*.gpx)", true);
  if (chosen.isEmpty()) return;
  const std::string target = chosen.toStdString();
  std::ostringstream text;
  // Writes the whole course, tracks 0 through tracks - 1: three tracks give 0 to 2.
  WriteGpx(text, state, 0, tracks - 1);
  std::error_code error;
  // On failure, error carries the reason, which is shown with the target path; no status notice
  // follows.
  if (!TFileTools().SaveFile(target, text.str(), error)) {
    controls_.Messages->ShowMessage(TMessageKind::Error,
                                    "The GPX file could not be written to " + target + ": " + error.message() + ".");
    return;
  }
  // Marks only until the course is routed: say so, or the file looks empty.
  const std::string what = state.RoutingValid ? "marks, best courses and laylines" : "marks (the course is not routed)";
  statusBar()->showMessage(QString::fromStdString("GPX file with the " + what + " written to " + target),
                           kStatusMessageMilliseconds);
}

}  // namespace corvane
