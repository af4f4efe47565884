#pragma once
// The print job of track sheets: the course routed once for the job, one
// page per track showing its leg as sailed in the course, and the
// application state put back afterwards.

#include <functional>
#include <string>
#include <vector>

#include "analysis/package_controls.h"
#include "print/page_target.h"
#include "print/pre_press.h"
#include "print/print_controller.h"

namespace corvane {

// PrintSheet modes.
inline constexpr int kPrintCurrentTrack = 1;
inline constexpr int kPrintAllTracks = 2;

class TPostPressTracks : public TPrePress {
 public:
  // Prints the selected track (mode 1) or every track (mode 2), one page
  // each, on target. First the course is routed silently, once for the
  // job, from its first track through the last track printed: each leg from
  // the previous leg's finish, the first at the chosen moment, so that a
  // sheet shows its leg as the course sails it (a sailor takes it on
  // board), with the times `corvane route` and "Routing all" give, whatever
  // the window routed before ("Routing track" included). When a leg of that
  // run fails, each sheet routes the course through its own track instead:
  // the sheets before the failing leg keep their results, the others read
  // "not computed". For each track the progress edit shows "Printing track
  // " and the track's number from 1; the chart is drawn in an 800 x 600
  // bitmap for the track and placed at the page's foot below the sheet's
  // text. The state is saved first and put back at the end: also when the
  // job fails, in which case the job is abandoned through the target and
  // the error passed on. False, with nothing changed, when the target's
  // device cannot start a job (a PDF file that cannot be written).
  bool PrintSheet(TEditControl* edit, int mode, TPrintController& controller, TPageTarget& target);

  // When set, called for each sheet once its chart and lines are built,
  // with the sheet's track (from 0) and the state as the sheet shows it.
  // The job puts the state back afterwards, so whoever wants a sheet's
  // figures takes them here.
  std::function<void(int track, const TInterfaceApplicationMobile& state)> SheetBuilt;

  // The track numbers (from 0) a mode prints: mode 1 the selected track
  // (none when it lies outside the list), mode 2 every track.
  static std::vector<int> TracksToPrint(int mode, const TInterfaceApplicationMobile& state);

 private:
  void PrintPages(QPainter& painter, TEditControl* edit, const std::vector<int>& tracks,
                  TPrintController& controller, TPageTarget& target);
};

}  // namespace corvane
