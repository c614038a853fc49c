#pragma once

namespace sijill::exams {

class ExamControlWindow;

// Defines the window's command that prints the hand-over statement once a
// day is picked. Safe to call again on the same window.
void installHandOver(ExamControlWindow& window);

// That command: the hand-over statement of the picked day, Comeetee when the
// statement with checking was asked for last, Comeetee1 when the one without
// was, in preview. The window keeps the last line's cleaned grade.
void printHandOverStatement(ExamControlWindow& window);

// The print menu's "التدقيق": the checking committee's sheet of the last
// picked day, in preview.
void printCheckingSheet(ExamControlWindow& window);

// The print menu's "محضر تأخر": the lateness minutes of the last picked day,
// in preview.
void printLatenessMinutes(ExamControlWindow& window);

} // namespace sijill::exams
