#pragma once

#include <QString>
#include <optional>

namespace sijill::exams {

class ExamControlWindow;
enum class ExamPaper;

// Defines the exam-control window's commands of the paperwork that needs a
// day or prints the schedules: the print menu's items, the print of the
// correctors and reviewers once a day is picked, the grade chooser's show
// button and the buttons of the day's print panel. Running it again defines
// the same commands again.
void installExamPrintMenu(ExamControlWindow& window);

// Menu item 0: the whole school's exam schedule (ExamSchAll), previewed.
void printSchoolExamSchedule(ExamControlWindow& window);
// The grade chooser's show button: the schedule of the chosen grade (ExamSch).
void showGradeSchedule(ExamControlWindow& window);
// The correctors and reviewers once a day is picked: of the picked day when
// the day's sheet was asked for last, otherwise of every day.
void onRevisersPrintClicked(ExamControlWindow& window);
// The correctors-and-reviewers sheet (ComRevisers) of one date or of every day.
void printRevisers(ExamControlWindow& window, const std::optional<QString>& date);

// A print that needs a day: marked as waiting, the paper asked for, the
// calendar opened for it (items 5 to 8 and 12).
void requestPrintDay(ExamControlWindow& window, ExamPaper paper);
// Items 3 and 4: the paper asked for, the single-student chooser shown and
// this window disabled until the chooser closes.
void requestStudentMinutes(ExamControlWindow& window, ExamPaper paper);

// The day's print panel: its go button prints the panel's paper, its
// calendar button picks the day again.
void printPanelPaper(ExamControlWindow& window);
void pickPanelDayAgain(ExamControlWindow& window);

} // namespace sijill::exams
