/*
 * Drives the polar editing dialog through its buttons, grid cells and name field, then checks the
 * `.pol` files in a fresh documents folder, the state's class list, the flags the dialog leaves
 * for the window (`Edited`, `RefreshData`, `ReloadPolars`, `ReloadClasses`) and the questions and
 * messages it produced. A scripted asker answers from `Log` in place of message boxes and file
 * choosers: a test seeds answers before clicking and compares the recorded questions afterwards.
 * Each case opens the dialog with `Open`, acts, and hides it before the next. Looping tests reset
 * `Log` and delete the polar file so every case starts from the same ground.
 */
#include "app/polar_dialogs/edit_polars_dialog.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../../polars/rating_certificate_fixture.h"
#include "app/polar_dialogs/polar_grid.h"
#include "dialog_fixture.h"
#include "polars/polar_exchange.h"
#include "support/locale_guard.h"

namespace corvane {
namespace {

using Questions = std::vector<std::string>;

class EditPolarsDialogTest : public TPolarDialogTest {
 protected:
  // The asker is installed before any test opens the dialog, so no question can reach a real modal
  // box. It keeps a reference to `Log`, a base-class member, which is therefore destroyed after
  // `Dialog`.
  EditPolarsDialogTest() : Dialog(Tools) { Dialog.SetAsker(std::make_unique<TScriptedAsker>(Log)); }

  // The dialog as the "My" button opens it: with the state's class (row 0)
  // or with none (-1).
  void Open(int itemIndex) {
    // Data is loaded before `show`, and reopening after `hide` reloads from `State`. This is why
    // `Edited` reads false again in the tests that reopen the dialog.
    Dialog.SetData(itemIndex, State);
    Dialog.show();
  }
  void Type(int row, int column, const std::string& text) {
    // The cell must already hold an item. Changing its text goes through the grid's change
    // handling, which sets `Edited` and feeds the plot, as `EditedIsSetByACellAndByTheName`
    // checks.
    Dialog.StringGrid_Polars->item(row, column)->setText(QString::fromStdString(text));
  }
  // Types a polar that routing takes into every cell: the default class's.
  void TypeRoutablePolar() { SetGridPolars(*Dialog.StringGrid_Polars, State.Polars, TStringTools()); }
  std::string Name() const { return Dialog.Edit_Class->text().toStdString(); }
  std::string GridCell(int row, int column) const { return Cell(*Dialog.StringGrid_Polars, row, column); }
  // Counts `.pol` files directly in the documents folder; the bool comparison adds 0 or 1. The
  // folder starts empty, so 0 means nothing was saved and 1 means a single file even after two
  // differently cased names.
  int PolarFileCount() const {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Documents.path())) {
      n += entry.path().extension() == ".pol";
    }
    return n;
  }

  // Declared before `Dialog`, so the decimal point is fixed while the dialog is built and is
  // restored only after the dialog is destroyed. Exact text comparisons of cells depend on it.
  testing::TLocaleGuard Point{testing::MakeDecimalLocale('.')};
  TFormEditPolars Dialog;
};

// With no class (-1) the name is empty and cells read `0.0`. With row 0 the state's default class
// fills the grid. For example, cell (6,4) shows `Velocity[4][4]` to one decimal, because grid
// columns index the first subscript of `Velocity`.
TEST_F(EditPolarsDialogTest, TextsAndStart) {
  Open(-1);
  EXPECT_EQ(Dialog.windowTitle().toStdString(), "Edit polar diagrams");
  EXPECT_EQ(Dialog.Button_Save->text().toStdString(), "Save polar");
  EXPECT_EQ(Dialog.Button_Add->text().toStdString(), "Add polar");
  EXPECT_EQ(Dialog.Button_Delete->text().toStdString(), "Delete polar");
  EXPECT_EQ(Dialog.Button_Close->text().toStdString(), "Close");
  EXPECT_EQ(Name(), "");
  EXPECT_EQ(GridCell(1, 1), "0.0");
  EXPECT_FALSE(Dialog.Edited);

  Dialog.hide();
  Open(0);
  EXPECT_EQ(Name(), "GRAND-SOLEIL39-NEW-C");
  EXPECT_EQ(GridCell(6, 4), TStringTools().ExtendedToStr(State.Polars.Velocity[4][4], 1));
  EXPECT_FALSE(Dialog.Edited);
}

// Save prepends `My-` only when the typed name lacks it. The resulting name is shown, written and
// appended last to `ListClasses`. Opened with -1, the save sets `RefreshData` but not
// `ReloadPolars`.
TEST_F(EditPolarsDialogTest, ANamedPrefixIsNotDoubled) {
  struct Case {
    const char* typed;
    const char* saved;
  };
  for (const Case& c : {Case{"My-Dart", "My-Dart"}, Case{"Laser Radial", "My-Laser Radial"}}) {
    SCOPED_TRACE(c.typed);
    Open(-1);
    // A routable polar is typed first, because a save validates the grid and refuses an all-zero
    // one.
    TypeRoutablePolar();
    Dialog.Edit_Class->setText(c.typed);
    Dialog.Button_Save->click();
    EXPECT_EQ(Name(), c.saved);
    EXPECT_TRUE(Exists(c.saved));
    EXPECT_EQ(State.ListClasses.back(), c.saved);
    EXPECT_TRUE(Dialog.RefreshData);
    EXPECT_FALSE(Dialog.ReloadPolars);
    Dialog.hide();
  }
  // Checks that the first case's name, which already carried the prefix, was not prefixed a second
  // time.
  EXPECT_FALSE(Exists("My-My-Dart"));
  EXPECT_TRUE(Log.Questions.empty());
}

// A class is chosen without regard to letter case: a name that differs from
// an own polar's only in case is that polar, not a second one hidden by it.
TEST_F(EditPolarsDialogTest, ANameDifferingInLetterCaseIsTheSamePolar) {
  Open(-1);
  TypeRoutablePolar();
  Dialog.Edit_Class->setText("Dart");
  Dialog.Button_Save->click();
  // The class count is taken after the first save, so the loop below can show that neither later
  // save adds a class.
  const std::size_t classes = State.ListClasses.size();
  Dialog.hide();

  // The first overwrite question is declined and the second accepted. Either way, both names
  // resolve to the existing `My-Dart`: the file count stays 1 and both questions are recorded.
  Log.Answers = {false, true};
  for (const char* typed : {"DART", "My-dART"}) {
    SCOPED_TRACE(typed);
    Open(-1);
    TypeRoutablePolar();
    Dialog.Edit_Class->setText(typed);
    Dialog.Button_Save->click();
    EXPECT_EQ(Name(), "My-Dart");
    EXPECT_EQ(PolarFileCount(), 1);
    EXPECT_EQ(State.ListClasses.size(), classes);
    Dialog.hide();
  }
  EXPECT_EQ(Log.Questions, (Questions{"Overwrite existing polar diagram?", "Overwrite existing polar diagram?"}));
}

// Comma and point both parse as decimal marks, and text without digits reads as 0. Cell (1,1)
// lands in `Velocity[1][0]` and (1,2) in `Velocity[2][0]`, while the angle in row 0 goes to
// `BeatAngles`.
TEST_F(EditPolarsDialogTest, CellsWithCommaOrPointAndWithoutDigits) {
  Open(-1);
  Type(1, 1, "7,5");
  Type(1, 2, "7.5");
  Type(6, 3, "fast");
  Type(0, 1, "43,5");
  Dialog.Edit_Class->setText("Dart");
  Dialog.Button_Save->click();
  EXPECT_DOUBLE_EQ(double(Dialog.Polars().Velocity[1][0]), 7.5);
  EXPECT_DOUBLE_EQ(double(Dialog.Polars().Velocity[2][0]), 7.5);
  EXPECT_DOUBLE_EQ(double(Dialog.Polars().Velocity[3][4]), 0);
  EXPECT_DOUBLE_EQ(double(Dialog.Polars().BeatAngles[1]), 43.5);
  // Every cell shows its normalised number after saving.
  EXPECT_EQ(GridCell(1, 1), "7.5");
  // "fast" becomes `0.0`, and angle cells in row 0 get the same suffix the later tests build as
  // `deg`.
  EXPECT_EQ(GridCell(6, 3), "0.0");
  EXPECT_EQ(GridCell(0, 1), "43.5\xC2\xB0");
}

// Add clears the name, and saving an empty name reports "Invalid filename" without writing or
// setting `RefreshData`. A name with a slash is refused the same way, adding a second error.
TEST_F(EditPolarsDialogTest, AnEmptyNameIsAnInvalidFilename) {
  Open(0);
  Dialog.Button_Add->click();
  EXPECT_EQ(Name(), "");
  Dialog.Button_Save->click();
  EXPECT_EQ(Log.Errors, (std::vector<std::string>{"Invalid filename"}));
  EXPECT_EQ(PolarFileCount(), 0);
  EXPECT_FALSE(Dialog.RefreshData);

  Dialog.Edit_Class->setText("a/b");
  Dialog.Button_Save->click();
  EXPECT_EQ(Log.Errors.size(), 2u);
  EXPECT_EQ(PolarFileCount(), 0);
}

// A cell edit sets `Edited`, and the plot takes the value at once: cell (4,2) reaches
// `Velocity[2][2]`.
TEST_F(EditPolarsDialogTest, EditedIsSetByACellAndByTheName) {
  Open(0);
  EXPECT_FALSE(Dialog.Edited);
  Type(4, 2, "5.1");
  EXPECT_TRUE(Dialog.Edited);
  // The plot follows the cell.
  EXPECT_DOUBLE_EQ(double(Dialog.Plot->Polars().Velocity[2][2]), 5.1);

  Dialog.hide();
  Open(0);
  EXPECT_FALSE(Dialog.Edited);
  // Changing the name alone also counts as an edit. Saving clears `Edited`, and because row 0 was
  // open, `ReloadPolars` is set.
  Dialog.Edit_Class->setText("Dart");
  EXPECT_TRUE(Dialog.Edited);
  Dialog.Button_Save->click();
  EXPECT_FALSE(Dialog.Edited);
  // Row 0 of the own list was edited: the window reloads its polar.
  EXPECT_TRUE(Dialog.ReloadPolars);
}

TEST_F(EditPolarsDialogTest, AddAsksToSaveAnEditedPolar) {
  struct Case {
    const char* name;
    bool edit;
    std::deque<bool> answers;
    Questions asked;
    bool saved;
  };
  const std::vector<Case> cases{
      {"not edited", false, {}, {}, false},
      {"edited, No", true, {false}, {"Save polar diagram?"}, false},
      {"edited, Yes", true, {true}, {"Save polar diagram?"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the file and resetting `Log` keep one case's saved polar and recorded questions out
    // of the next case.
    std::filesystem::remove(PolarFile("My-Dart"));
    Log = TAskLog{};
    Log.Answers = c.answers;
    Open(-1);
    TypeRoutablePolar();
    {
      // The name typed is the program's, not an edit, for this case.
      Dialog.Edit_Class->setText("Dart");
      // Setting the name text marks the dialog edited, so the flag is cleared here to leave only
      // the cell edit deciding whether Add asks.
      Dialog.Edited = false;
    }
    if (c.edit) Type(1, 1, "6.5");
    Dialog.Button_Add->click();
    EXPECT_EQ(Log.Questions, c.asked);
    EXPECT_EQ(Exists("My-Dart"), c.saved);
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(GridCell(1, 1), "0,0");
    EXPECT_FALSE(Dialog.Edited);
    // A polar saved on the way still reaches the window's lists.
    EXPECT_EQ(Dialog.RefreshData, c.saved);
    Dialog.hide();
  }
}

// Both files are seeded so there is something to delete. The case that really deletes is last,
// because the earlier cases expect `My-Dart` to still exist.
TEST_F(EditPolarsDialogTest, DeleteAsksAndDeletesOnlyTheOwnFile) {
  ASSERT_TRUE(Tools.SaveTextFile(PolarFile("My-Dart"), {"Beat 5.0"}));
  ASSERT_TRUE(Tools.SaveTextFile(PolarFile("GRAND-SOLEIL39-NEW-C"), {"Beat 5.0"}));
  struct Case {
    const char* name;
    const char* typed;
    bool edit;
    std::deque<bool> answers;
    Questions asked;
    bool deleted;
  };
  const std::vector<Case> cases{
      {"declined", "Dart", false, {false}, {"Delete polar diagram?"}, false},
      {"built-in name", "GRAND-SOLEIL39-NEW-C", false, {true}, {"Delete polar diagram?"}, false},
      {"edited, not saved, deleted",
       "My-Dart",
       true,
       {false, true},
       {"Save polar diagram?", "Delete polar diagram?"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log = TAskLog{};
    Log.Answers = c.answers;
    Open(-1);
    Dialog.Edit_Class->setText(c.typed);
    // The typed name counts as an edit, so the flag is cleared; otherwise every case would first
    // be asked to save.
    Dialog.Edited = false;
    if (c.edit) Type(1, 1, "6.5");
    Dialog.Button_Delete->click();
    EXPECT_EQ(Log.Questions, c.asked);
    EXPECT_EQ(Dialog.ReloadClasses, c.deleted);
    EXPECT_EQ(Exists("My-Dart"), !c.deleted);
    EXPECT_EQ(Name(), c.deleted ? "" : c.typed);
    Dialog.hide();
  }
  // A built-in class's name never reaches a file of that name.
  EXPECT_TRUE(Exists("GRAND-SOLEIL39-NEW-C"));
}

// The header line names the wind speeds 6 and 20, and each following line gives an angle with its
// speeds. Import only fills the grid: the name comes from the file stem, `Edited` is set and no
// `.pol` file is written.
TEST_F(EditPolarsDialogTest, ImportFillsTheGridAndSavesNothing) {
  const std::string file = Documents.folder() + "Sprinter 33.csv";
  ASSERT_TRUE(Tools.SaveTextFile(file, {"TWA\\TWS;6;20", "40;4;6", "52;4.5;7", "90;5.5;8", "150;4;7.2"}));
  Log.OpenFile = QString::fromStdString(file);
  Open(-1);
  Dialog.Button_Import->click();
  EXPECT_TRUE(Log.Errors.empty());
  EXPECT_EQ(GridCell(1, 1), "4.0");  // beat speed at 6 kts
  EXPECT_EQ(GridCell(0, 7), "40.0\xC2\xB0");
  EXPECT_EQ(GridCell(2, 1), "5.0 sec");
  EXPECT_EQ(Name(), "Sprinter 33");
  EXPECT_TRUE(Dialog.Edited);
  EXPECT_EQ(PolarFileCount(), 0);
  EXPECT_DOUBLE_EQ(double(Dialog.Plot->Polars().Velocity[1][0]), 4.0);
  // The file is clean but for the angles it does not reach.
  for (const std::string& info : Log.Informations) EXPECT_EQ(info.find("not in ascending"), std::string::npos);
}

TEST_F(EditPolarsDialogTest, ABadFileIsRejectedWithItsLineAndChangesNothing) {
  const std::string file = Documents.folder() + "bad.csv";
  ASSERT_TRUE(Tools.SaveTextFile(file, {"TWA;6;8", "52;4;5", "6O;4;5"}));
  Log.OpenFile = QString::fromStdString(file);
  Open(0);
  const std::string before = GridCell(1, 4);
  Dialog.Button_Import->click();
  EXPECT_EQ(Log.Errors, (std::vector<std::string>{"Cannot import bad.csv\nline 3: angle '6O' is not a number"}));
  EXPECT_EQ(GridCell(1, 4), before);
  EXPECT_FALSE(Dialog.Edited);
}

TEST_F(EditPolarsDialogTest, ARepairedFileListsItsRepairs) {
  const std::string file = Documents.folder() + "unordered.txt";
  ASSERT_TRUE(Tools.SaveTextFile(file, {"TWA;20;6", "40;6;4", "52;7;4.5", "150;7.2;4"}));
  Log.OpenFile = QString::fromStdString(file);
  Open(-1);
  Dialog.Button_Import->click();
  ASSERT_EQ(Log.Informations.size(), 1u);
  EXPECT_EQ(Log.Informations.front(),
            "Imported unordered.txt with repairs:\nline 1: wind speeds not in ascending order; the columns were sorted");
  EXPECT_EQ(GridCell(1, 1), "4.0");
}

// The proposed name is `My-` plus the class name with `.csv` in the documents folder. The typed
// `5.55` survives exactly, while the other cells come back within 0.05 because the grid shows one
// decimal.
TEST_F(EditPolarsDialogTest, ExportWritesTheGridAsAMatrix) {
  const std::string file = Documents.folder() + "out.csv";
  Log.SaveFile = QString::fromStdString(file);
  Open(0);
  Type(3, 4, "5.55");  // typed, not yet saved: the export takes the grid
  Dialog.Button_Export->click();
  EXPECT_EQ(Log.ProposedSaveFile.toStdString(), Documents.folder() + "My-GRAND-SOLEIL39-NEW-C.csv");
  const TPolarImport back = ReadPolarExchangeFile(file);
  ASSERT_TRUE(back.Ok) << back.Error;
  EXPECT_NEAR(double(back.Polars.Velocity[4][1]), 5.55, 1e-9);
  EXPECT_NEAR(double(back.Polars.Velocity[3][5]), double(State.Polars.Velocity[3][5]), 0.05);
}

// A polar routing would reject is refused with the reason, and nothing is
// written; a polar of beats and runs alone (no reach speeds at all, as the
// dinghy classes) routes, so it is kept.
TEST_F(EditPolarsDialogTest, SaveRefusesAPolarRoutingWouldReject) {
  const std::string deg = "\xC2\xB0";
  struct Case {
    const char* name;
    int itemIndex;
    std::vector<std::array<int, 2>> cells;  // typed "0"
    std::vector<std::string> errors;
  };
  // Rows 3 to 10 across columns 1 to 7 are zeroed, leaving only the beat and run rows filled.
  std::vector<std::array<int, 2>> reachRows;
  for (int row = 3; row <= 10; ++row) {
    for (int column = 1; column <= 7; ++column) reachRows.push_back({row, column});
  }
  // Column 3 is 10 kts and column 7 is 20 kts. Row 1 holds beat speeds, row 6 the 90-degree speeds
  // and row 12 gybe angles, as the error texts show.
  const std::vector<Case> cases{
      {"all zero",
       -1,
       {},
       {"Polar not saved: the beat angle at 6 kts is 0.0" + deg + "; routing needs more than 30" + deg +
        " and less than 65" + deg}},
      {"one beat speed",
       0,
       {{1, 3}},
       {"Polar not saved: the beat speed at 10 kts is 0.0 kts; routing needs more than 2.0 kts"}},
      {"one gybe angle",
       0,
       {{12, 7}},
       {"Polar not saved: the gybe angle at 20 kts is 0.0" + deg + "; routing needs more than 110" + deg +
        " and at most 180" + deg}},
      {"one reach speed",
       0,
       {{6, 3}},
       {"Polar not saved: the speed at 90" + deg + " in 10 kts is 0.0 kts; routing needs more than 2.0 kts"}},
      {"beats and runs alone", 0, reachRows, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(PolarFile("My-Dart"));
    Log = TAskLog{};
    Open(c.itemIndex);
    for (const auto& [row, column] : c.cells) Type(row, column, "0");
    Dialog.Edit_Class->setText("Dart");
    Dialog.Button_Save->click();
    EXPECT_EQ(Log.Errors, c.errors);
    const bool saved = c.errors.empty();
    EXPECT_EQ(Exists("My-Dart"), saved);
    EXPECT_EQ(Dialog.RefreshData, saved);
    // A refused save leaves `Edited` set and asks no question, so the user keeps the typed values.
    EXPECT_EQ(Dialog.Edited, !saved);
    EXPECT_TRUE(Log.Questions.empty());
    Dialog.hide();
  }
}

// Every way out of the dialog asks before unsaved edits are lost.
TEST_F(EditPolarsDialogTest, ClosingAsksBeforeDiscardingEdits) {
  const auto escape = [](QDialog& dialog) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &press);
  };
  // Each way of leaving is run against every case below.
  const std::vector<std::pair<const char*, std::function<void(TFormEditPolars&)>>> ways{
      {"Close button", [](TFormEditPolars& d) { d.Button_Close->click(); }},
      {"window close button", [](TFormEditPolars& d) { d.close(); }},
      {"Escape", escape},
  };
  const std::string asked = "Save polar diagram? (Save/Discard/Cancel)";
  struct Case {
    const char* name;
    bool edit;
    std::string typed;  // the beat speed typed at 10 kts
    std::deque<TSaveChoice> choices;
    Questions questions;
    std::size_t errors;
    bool open;  // the dialog still shown
    bool saved;
  };
  const std::vector<Case> cases{
      {"not edited", false, "", {}, {}, 0, false, false},
      {"Save", true, "6.6", {TSaveChoice::Save}, {asked}, 0, false, true},
      {"Discard", true, "6.6", {TSaveChoice::Discard}, {asked}, 0, false, false},
      {"Cancel", true, "6.6", {TSaveChoice::Cancel}, {asked}, 0, true, false},
      {"Save refused", true, "0.0", {TSaveChoice::Save}, {asked}, 1, true, false},
  };
  for (const auto& [way, closeBy] : ways) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(way) + ", " + c.name);
      std::filesystem::remove(PolarFile("My-GRAND-SOLEIL39-NEW-C"));
      Log = TAskLog{};
      Log.Choices = c.choices;
      Open(0);
      // Typing `0.0` at (1,3) zeroes the beat speed at 10 kts. That makes the chosen Save fail
      // validation, as in `SaveRefusesAPolarRoutingWouldReject`, so one error is shown and the
      // dialog stays open.
      if (c.edit) Type(1, 3, c.typed);
      closeBy(Dialog);
      EXPECT_EQ(Log.Questions, c.questions);
      EXPECT_EQ(Log.Errors.size(), c.errors);
      EXPECT_EQ(Dialog.isVisible(), c.open);
      EXPECT_EQ(Exists("My-GRAND-SOLEIL39-NEW-C"), c.saved);
      // Cancel and a refused save keep the typed cell for the user.
      if (c.open) EXPECT_EQ(GridCell(1, 3), c.typed);
      Dialog.hide();
    }
  }
}

// The box the Close question shows: Save, Discard and Cancel.
TEST_F(EditPolarsDialogTest, TheCloseQuestionIsAMessageBoxOfThreeButtons) {
  // The real asker is used here, so the actual box can be inspected.
  QMessageBox::StandardButtons buttons;
  QString text;
  // The box runs its own modal loop; a timer answers it from inside.
  QTimer answer;
  answer.setInterval(10);
  // The call at 710 blocks inside the box's modal loop. This timer keeps firing until a visible
  // box exists, then stops before clicking Discard, which ends the loop and returns the choice.
  QObject::connect(&answer, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box == nullptr || !box->isVisible()) continue;
      buttons = box->standardButtons();
      text = box->text();
      answer.stop();
      box->button(QMessageBox::Discard)->click();
      return;
    }
  });
  answer.start();
  const TSaveChoice choice = TPolarAsker().AskSaveDiscardCancel(&Dialog, "Save polar diagram?");
  EXPECT_EQ(choice, TSaveChoice::Discard);
  EXPECT_EQ(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  EXPECT_EQ(text.toStdString(), "Save polar diagram?");
}

// A sailor's rating certificate is imported like another program's polar,
// recognised by its content.
TEST_F(EditPolarsDialogTest, ImportReadsARatingCertificate) {
  const std::string certificate = testing::RatingCertificateText();
  const std::string good = Documents.folder() + "marram.txt";
  // The file is written in binary mode so the certificate bytes reach the importer unchanged.
  std::ofstream(good, std::ios::binary) << certificate;
  Log.OpenFile = QString::fromStdString(good);
  Open(-1);
  Dialog.Button_Import->click();
  EXPECT_TRUE(Log.Errors.empty());
  EXPECT_EQ(Name(), "marram");
  EXPECT_EQ(GridCell(0, 3), "41.2\xC2\xB0");
  EXPECT_EQ(GridCell(1, 3), "6.3");  // 4.72 kts VMG at 41.2 degrees
  EXPECT_EQ(GridCell(2, 1), "6.7 sec");
  EXPECT_EQ(GridCell(6, 4), "7.8");
  EXPECT_EQ(GridCell(12, 7), "174.8\xC2\xB0");
  EXPECT_TRUE(Dialog.Edited);
  EXPECT_EQ(PolarFileCount(), 0);
  // Saving the imported polar writes it under the prefixed name.
  Dialog.Button_Save->click();
  EXPECT_TRUE(Exists("My-marram"));

  // Deleting the crew field makes the certificate incomplete. The import names the missing field,
  // and the grid keeps the earlier certificate's values.
  std::string text = certificate;
  const std::string crew = "\"crew\": 560.0,";
  text.erase(text.find(crew), crew.size());
  const std::string bad = Documents.folder() + "bad.json";
  std::ofstream(bad, std::ios::binary) << text;
  Log.OpenFile = QString::fromStdString(bad);
  Dialog.Button_Import->click();
  EXPECT_EQ(Log.Errors, (std::vector<std::string>{"Cannot import bad.json\nboat.sizes.crew is missing"}));
  EXPECT_EQ(GridCell(1, 3), "6.3");
}

}  // namespace
}  // namespace corvane
