/*
 * Turns print outcomes into Arabic messages for the user. failureOf maps a spooler JobEnd to a
 * FailureCause, with no cause for a completed job. failureWords states the cause and can name the
 * printer or carry a detail. keptPagesWords tells where unprinted pages were saved as PDF.
 * failureMessage joins the two into one message. printedAfterAllWords covers a job told as failed
 * that the printer later printed.
 */
#include "report/PrintFailure.h"

#include "platform/BidiText.h"
#include "report/JobEnd.h"

#include <QFileInfo>

namespace sijill::report {

std::optional<FailureCause> failureOf(JobEnd end) {
    switch (end) {
    case JobEnd::Completed:
        return std::nullopt;
    case JobEnd::Cancelled:
        return FailureCause::CancelledBySystem;
    case JobEnd::CancelledInQueue:
        return FailureCause::CancelledInQueue;
    case JobEnd::Aborted:
        return FailureCause::AbortedBySystem;
    case JobEnd::Held:
        return FailureCause::Held;
    // Unknown, and any value no case names, falls through to FailureCause::Unknown below.
    case JobEnd::Unknown:
        break;
    }
    return FailureCause::Unknown;
}

QString failureWords(FailureCause cause, const QString& printer, const QString& detail) {
    // The printer name goes through platform::isolate before it is placed into the right-to-left
    // sentence.
    const QString name = platform::isolate(printer);
    switch (cause) {
    case FailureCause::NotAccepting:
        return QStringLiteral("الطابعة %1 لا تقبل مهام الطباعة").arg(name);
    case FailureCause::Disabled:
        return QStringLiteral("الطابعة %1 متوقفة").arg(name);
    case FailureCause::Refused:
        // Only Refused and FileNotWritten use detail; FileNotWritten shows it as the whole
        // message.
        return QStringLiteral("رفض نظام الطباعة المهمة على الطابعة %1: %2").arg(name, detail);
    case FailureCause::StoppedAnswering:
        return QStringLiteral("لم يستجب نظام الطباعة");
    // StoppedAnswering and NoAnswer differ in tense: the spooler did not answer, against does not
    // answer now.
    case FailureCause::NoAnswer:
        return QStringLiteral("لا يستجيب نظام الطباعة");
    case FailureCause::NoPrinter:
        return QStringLiteral("لا توجد طابعة");
    case FailureCause::NoDefault:
        return QStringLiteral("لم تُحدَّد طابعة افتراضية");
    case FailureCause::CancelledBySystem:
        return QStringLiteral("ألغى نظام الطباعة مهام الطباعة على الطابعة %1 فلم تُطبع").arg(name);
    case FailureCause::AbortedBySystem:
        return QStringLiteral("أوقف نظام الطباعة مهام الطباعة على الطابعة %1 فلم تُطبع").arg(name);
    case FailureCause::CancelledInQueue:
        return QStringLiteral("ألغى المستخدم مهام الطباعة من قائمة انتظار الطابعة %1 فلم تُطبع")
            .arg(name);
    case FailureCause::Held:
        return QStringLiteral("احتجز نظام الطباعة مهام الطباعة على الطابعة %1، وقد "
                              "يطبعها حين تعود الطابعة للعمل، فلا تُعِد طباعتها")
            .arg(name);
    case FailureCause::FileNotWritten:
        return detail;
    case FailureCause::LeftUnknown:
        return QStringLiteral("خرجت من البرنامج قبل أن يُعرف أطبعت الطابعة %1 هذه الكشوف أم "
                              "لا، فتحقق من الطابعة قبل إعادة طباعتها")
            .arg(name);
    case FailureCause::Unknown:
        break;
    }
    // The Unknown case says it is not known whether the jobs printed and asks the user to check
    // the printer before printing again.
    return QStringLiteral("لم يُجب نظام الطباعة عن مهام الطباعة على الطابعة %1، فلا "
                          "يُعرف أطُبعت أم لا، فتحقق من الطابعة قبل إعادة طباعتها")
        .arg(name);
}

QString printedAfterAllWords(const QString& printer) {
    // Tells the user that jobs reported as unprinted were printed after all, that they should not
    // print them again, and that the saved files were deleted.
    return QStringLiteral("طبعت الطابعة %1 كشوف الفصول المذكورة أدناه بعد أن أُبلغت بأنها لم "
                          "تُطبع، فلا تُعِد طباعتها، وحُذفت ملفاتها المحفوظة")
        .arg(platform::isolate(printer));
}

QString keptPagesWords(KeptPages how, const QString& file) {
    QString words;
    switch (how) {
    // The first three texts begin with a comma because they continue a failure sentence;
    // UnprintedJobs stands alone.
    case KeptPages::RefusedJobs:
        words = QStringLiteral("، فحُفظت صفحات الكشوف التي لم تُطبع ملفات PDF في المجلد:");
        break;
    case KeptPages::Sheets:
        words = QStringLiteral("، فحفظت الكشوف ملفات PDF في المجلد:");
        break;
    case KeptPages::Sheet:
        words = QStringLiteral("، فحفظت الكشف ملف PDF في المجلد:");
        break;
    case KeptPages::UnprintedJobs:
        words = QStringLiteral("حُفظت صفحات هذه الكشوف ملفات PDF في المجلد:");
        break;
    }
    // A '\r' puts the folder on its own line. The folder is the file's absolute directory, not the
    // file itself. For example, NoAnswer with Sheet reads "the spooler does not answer, so the
    // sheet was saved as a PDF in the folder:" followed by that folder.
    return words + QLatin1Char('\r') + platform::shownPath(QFileInfo(file).absolutePath());
}

QString failureMessage(FailureCause cause, KeptPages how, const QString& file,
                       const QString& printer, const QString& detail) {
    return failureWords(cause, printer, detail) + keptPagesWords(how, file);
}

} // namespace sijill::report
