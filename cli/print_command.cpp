// corvane print: the track sheets as the print manager prints them, one A4
// page per track (the first track, track N with --track, or every track
// with --all), written to a PDF file for a moment, a wind, a course and a
// calibration (the options of corvane route that set up the course,
// --windward-leeward, --topmark and --depth included).
//
// The job routes the course silently, once, exactly as printing from the
// window does: each sheet shows its leg as sailed in the course, from the
// moment the leg before finishes, as corvane route gives it. The sheets are
// painted by the same print layout, so the file shows what a printer would
// get. The renderer's fonts need a GUI application object, made here on the
// offscreen platform when the program has none.

#include <QGuiApplication>
#include <QString>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/package_controls.h"
#include "chart/mobile_graphics.h"
#include "cli/commands.h"
#include "cli/output_file.h"
#include "cli/offscreen_application.h"
#include "cli/scenario_options.h"
#include "cli/scenario_routing.h"
#include "core/string_tools.h"
#include "print/page_target.h"
#include "print/post_press_tracks.h"
#include "print/print_controller_apps.h"

namespace corvane::cli {

namespace {

// Dots per inch of the PDF pages: the chart bitmap and the text stay sharp
// when printed, and the frame lines come out a few dots wide.
constexpr int kPdfResolution = 600;

struct TPrintOptions {
  std::string Out;
  bool All = false;
  std::optional<int> Track;  // from 1
  TScenarioOptions Scenario;
};

// The progress edit of the print manager as lines of the output.
class TProgressLines : public TEditControl {
 public:
  explicit TProgressLines(std::ostream& out) : out_(out) {}
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override {
    text_ = text;
    if (!text.empty()) out_ << "  " << text << "\n";
  }

 private:
  std::ostream& out_;
  std::string text_;
};

// One line per printed track: its marks and what its sheet shows of its
// routing.
std::string TrackSummary(const TRoutingData& track, const TInterfaceApplicationMobile& state) {
  TStringTools tools;
  std::string text = tools.ToExtendedNameMovableMark(track.BuoyStart) + " to " +
                     tools.ToExtendedNameMovableMark(track.BuoyFinish) + ", " + tools.ToDistance(track.TrackDistance);
  if (!TPrePressText::Routed(&track, state)) return text + ", not routed" +
                                                    (state.AppMessage.empty() ? "" : " (" + state.AppMessage + ")");
  return text + ", " + tools.ToCourseType(track.TypeOfCourse, true) + " in " + tools.ToTimes(track.TimeBestCourse, true);
}

int RunPrint(TCliContext& context, const TPrintOptions& options, std::ostream& out, std::ostream& err) {
  // Checked before anything is routed; written once the sheets are done.
  const TOutputFile outFile("--out", options.Out);
  ApplyScenario(context, options.Scenario, err);
  TInterfaceApplicationMobile& state = context.State;
  const int tracks = state.ListRoutingData.Count();
  if (tracks == 0) throw TUsageError("the course " + state.ListWayPoints + " has no track to print");
  if (options.Track && (*options.Track < 1 || *options.Track > tracks)) {
    throw TUsageError("--track " + std::to_string(*options.Track) + ": the course has " + std::to_string(tracks) +
                      " track(s), numbered from 1");
  }
  if (options.Track) state.ListRoutingData.IndexTrack = *options.Track - 1;

  const TOffscreenApplication application;
  TMobileGraphics graphics;
  // The sheets route silently: no messages.
  TScenarioRouting routing(context, nullptr);
  TPrintControllerApps controller(state, graphics, routing.Apps, routing.Controls, context.Store());
  TProgressLines progress(out);
  TPdfPageTarget target(QString::fromStdString(options.Out), kPdfResolution);
  TPostPressTracks printer;
  // What each sheet shows of its routing, noted while it is printed: the job
  // puts the state back afterwards.
  std::vector<std::pair<int, std::string>> summaries;  // track number from 0, text
  printer.SheetBuilt = [&summaries](int n, const TInterfaceApplicationMobile& sheet) {
    if (const TRoutingData* track = sheet.ListRoutingData.GetItem(n)) {
      summaries.emplace_back(n, TrackSummary(*track, sheet));
    }
  };
  const int mode = options.All ? kPrintAllTracks : kPrintCurrentTrack;
  const std::size_t pages = TPostPressTracks::TracksToPrint(mode, state).size();

  out << Row("Moment", context.MomentText());
  bool started = false;
  try {
    started = printer.PrintSheet(&progress, mode, controller, target);
  } catch (const std::runtime_error& error) {
    // The job was abandoned; no file was written.
    throw TContentError("the sheets could not be printed: " + std::string(error.what()));
  }
  if (!started) throw TContentError("the sheets could not be printed: the PDF writer did not start");
  out << Row("Sheets", options.Out + ", " + std::to_string(pages) + " A4 page(s)");
  for (const auto& [n, summary] : summaries) out << Row("Track " + std::to_string(n + 1), summary);
  return context.InputReadInPart ? kExitFailure : kExitOk;
}

}  // namespace

TCommand AddPrintCommand(CLI::App& app) {
  auto options = std::make_shared<TPrintOptions>();
  TCommand command;
  command.Sub = app.add_subcommand(
      "print", "The track sheets as the print manager prints them, one A4 page per track, written to a PDF file");
  command.Sub->add_option("--out", options->Out, "PDF file to write")->type_name("FILE.pdf")->required();
  CLI::Option* all = command.Sub->add_flag("--all", options->All, "Every track of the course, one page each");
  command.Sub->add_option("--track", options->Track, "Print track N of the course (from 1; default 1)")
      ->type_name("N")
      ->excludes(all);
  AddScenarioOptions(*command.Sub, options->Scenario);
  command.RunWithMessages = [options](TCliContext& context, std::ostream& out, std::ostream& err) {
    return RunPrint(context, *options, out, err);
  };
  return command;
}

}  // namespace corvane::cli
