#pragma once

#include "dates/CalendarRequest.h"

namespace sijill::exams {

class ExamControlWindow;

// Defines the commands that the print panel's go button runs on a loaded
// exam-control window: a student's absence or cheating minutes, the opening
// of the questions of a day and period, and of one subject. Running it again
// defines the same commands again.
void installExamMinutes(ExamControlWindow& window);

// What the three commands print, each told to the user when there is nothing
// to print: the chosen student's absence or cheating minutes, the opening of
// the questions of the picked day and period, and of one subject.
void printStudentMinutes(ExamControlWindow& window);
void printQuestionsOfDay(ExamControlWindow& window);
void printQuestionsOfSubject(ExamControlWindow& window);

// Print menu items 3 and 4: the single-student chooser shown above the
// window (made first when it is not open) and the window disabled until the
// chooser closes. With a kind, that paper (absence or cheating) is asked for
// first; without, the paper asked for already is the one printed.
void openStudentChooser(ExamControlWindow& window);
void openStudentChooser(ExamControlWindow& window, dates::MinutesKind kind);

} // namespace sijill::exams
