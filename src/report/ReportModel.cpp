/*
 * Implements the layout model's lookups and setters. Sections and controls are found by name
 * without regard to case, and a missing name throws ReportError through missing(). Each const
 * lookup reuses its non-const twin. A layout keeps its stored design behind a shared pointer and
 * its run-time state as a separate copy, which resetToDesign overwrites.
 */
#include "report/ReportModel.h"

#include "report/ReportError.h"

namespace sijill::report {

QString sectionName(SectionRole role) {
    // Indexed by the role's enum value, so ReportHeader maps to Section4 and Detail to Section1.
    static const char* const names[kSectionCount] = {"Section4", "Section2", "Section1", "Section3",
                                                     "Section5"};
    return QString::fromLatin1(names[static_cast<int>(role)]);
}

void ReportControl::setAlignmentCode(int code) {
    // Only 0 and 2 are singled out; 1 and any other code, such as 5, give Right.
    alignment = code == 0 ? TextAlign::Left : code == 2 ? TextAlign::Center : TextAlign::Right;
}

ReportControl* ReportSection::find(const QString& controlName) {
    for (ReportControl& c : controls) {
        if (c.name.compare(controlName, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const ReportControl* ReportSection::find(const QString& controlName) const {
    // The non-const search changes nothing, so the const overload delegates to it.
    return const_cast<ReportSection*>(this)->find(controlName);
}

ReportLayout::ReportLayout(LayoutState design, QString sourceFile)
    : stored_(std::make_shared<const LayoutState>(std::move(design))), state_(*stored_),
      sourceFile_(std::move(sourceFile)) {}

void ReportLayout::missing(const QString& what) const {
    throw ReportError(QStringLiteral("layout %1 has no %2").arg(state_.name, what));
}

ReportSection& ReportLayout::section(const QString& sectionName) {
    for (ReportSection& s : state_.sections) {
        if (s.name.compare(sectionName, Qt::CaseInsensitive) == 0)
            return s;
    }
    // missing() always throws, so control never falls off the end of this function.
    missing(QStringLiteral("section \"%1\"").arg(sectionName));
}

const ReportSection& ReportLayout::section(const QString& sectionName) const {
    return const_cast<ReportLayout*>(this)->section(sectionName);
}

ReportControl& ReportLayout::control(const QString& sectionName, const QString& controlName) {
    ReportSection& s = section(sectionName);
    if (ReportControl* c = s.find(controlName))
        return *c;
    // The message names the section as stored, not as the caller spelled it.
    missing(QStringLiteral("control \"%1\" in section %2").arg(controlName, s.name));
}

const ReportControl& ReportLayout::control(const QString& sectionName,
                                           const QString& controlName) const {
    return const_cast<ReportLayout*>(this)->control(sectionName, controlName);
}

ReportControl& ReportLayout::control(const QString& controlName) {
    // Sections are searched in storage order, and the first match wins.
    for (ReportSection& s : state_.sections) {
        if (ReportControl* c = s.find(controlName))
            return *c;
    }
    missing(QStringLiteral("control \"%1\"").arg(controlName));
}

const ReportControl& ReportLayout::control(const QString& controlName) const {
    return const_cast<ReportLayout*>(this)->control(controlName);
}

bool ReportLayout::hasControl(const QString& controlName) const {
    for (const ReportSection& s : state_.sections) {
        if (s.find(controlName))
            return true;
    }
    return false;
}

void ReportLayout::setOrientationCode(int code) {
    // Rejecting other codes keeps the cast below within Orientation's two values.
    if (code != 1 && code != 2)
        throw ReportError(QStringLiteral("layout %1: orientation %2 is neither 1 nor 2")
                              .arg(state_.name, QString::number(code)));
    state_.orientation = static_cast<Orientation>(code);
}

void ReportLayout::setDataSource(const ReportRowset& rows) {
    data_ = std::make_shared<ReportRowset>(rows);
}

void ReportLayout::resetToDesign() {
    // stored_ is never written, so repeated resets restore the same design.
    state_ = *stored_;
    data_.reset();
}

} // namespace sijill::report
